'use strict';
// The page's worker: the engine runs here, off the page's thread. Each request names a call of the engine and
// gives its texts; the answer is the engine's JSON, with the rewritten text's bytes where it wrote one.
var Module = {
    onProgress(done) {
        postMessage({ kind: 'progress', done });
    },
};
const engineReady = new Promise((resolve) => {
    Module.onRuntimeInitialized = resolve;
});
const utf8 = new TextEncoder();

// Bytes copied into the engine's memory, freed (and wiped, for a passphrase) once the call is over.
function withBytes(list, call) {
    const places = list.map((bytes) => {
        const at = Module._malloc(Math.max(bytes.length, 1));
        Module.HEAPU8.set(bytes, at);
        return { at, size: bytes.length };
    });
    try {
        return call(...places);
    } finally {
        for (const place of places) {
            Module.HEAPU8.fill(0, place.at, place.at + place.size);
            Module._free(place.at);
        }
    }
}

function answerOf(pointer) {
    return JSON.parse(Module.UTF8ToString(pointer));
}

// The answer with the rewritten text, when one was written, copied out of the engine's memory, which then lets
// it go.
function withOutput(answer) {
    if (answer.outcome !== 'written')
        return answer;
    const at = Module._hushlatticeOutput();
    const bytes = Module.HEAPU8.slice(at, at + Module._hushlatticeOutputSize());
    Module._hushlatticeRelease();
    return { ...answer, output: bytes };
}

const calls = {
    read({ cover, passphrase }) {
        const given = passphrase !== undefined;
        return withBytes([cover, utf8.encode(given ? passphrase : '')], (text, secret) =>
            answerOf(Module._hushlatticeRead(text.at, text.size, secret.at, secret.size, given)));
    },
    measure({ message, protect, room }) {
        return withBytes([utf8.encode(message)], (typed) =>
            answerOf(Module._hushlatticeMeasure(typed.at, typed.size, protect, room)));
    },
    add({ cover, message, passphrase }) {
        const given = passphrase !== undefined;
        const result = withBytes([cover, utf8.encode(message), utf8.encode(given ? passphrase : '')],
            (text, typed, secret) =>
                answerOf(Module._hushlatticeAdd(text.at, text.size, typed.at, typed.size, secret.at, secret.size,
                    given)));
        return withOutput(result);
    },
    remove({ cover }) {
        return withOutput(withBytes([cover], (text) => answerOf(Module._hushlatticeRemove(text.at, text.size))));
    },
    check({ bytes, name }) {
        return withBytes([bytes, utf8.encode(name)], (text, named) =>
            answerOf(Module._hushlatticeCheck(text.at, text.size, named.at, named.size)));
    },
};

onmessage = async (event) => {
    await engineReady;
    const { id, call, ...request } = event.data;
    const result = calls[call](request);
    postMessage({ kind: 'answer', id, result }, result.output ? [result.output.buffer] : []);
};
