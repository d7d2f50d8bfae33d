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
        // The worker's answer to a call ('open', 'type', 'useResult', 'read', 'measure', 'add', 'remove') with its
        // request's fields; the buffers in transfer go to the worker, which answers the calls in the order asked.
        ask(call, request = {}, transfer = []) {
            return new Promise((resolve) => {
                const id = nextId++;
                waiting.set(id, resolve);
                worker.postMessage({ id, call, ...request }, transfer);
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
