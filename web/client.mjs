// The page's side of the engine's worker: each request goes with an id, and its answer comes back to the one who
// asked, whatever order the worker answers in. Progress and a worker that stopped go to the handlers.
export function connectWorker(worker, { onProgress, onFailure }) {
    const waiting = new Map();
    let nextId = 0;
    worker.onmessage = (event) => {
        const answer = event.data;
        if (answer.kind === 'progress') {
            onProgress(answer.done);
            return;
        }
        waiting.get(answer.id)(answer.result);
        waiting.delete(answer.id);
    };
    worker.onerror = (event) => {
        event.preventDefault();
        onFailure(event.message);
    };
    return {
        // The engine's answer to a call ('read', 'measure', 'add', 'remove', 'check') with its request's fields.
        ask(call, request) {
            return new Promise((resolve) => {
                const id = nextId++;
                waiting.set(id, resolve);
                worker.postMessage({ id, call, ...request });
            });
        },
    };
}

// Of the answers to a call made again and again (as a text is typed), only the latest one's: an answer that a
// later call overtook resolves to null.
export function latestOnly(ask) {
    let count = 0;
    return async (...request) => {
        const mine = ++count;
        const answer = await ask(...request);
        return mine === count ? answer : null;
    };
}
