'use strict';
// The page's worker: the engine runs here, off the page's thread, and the cover text is kept here, so that the
// page's thread neither copies nor decodes a long one. Each request names a call and gives what it needs; the
// answer is the engine's JSON, with the rewritten text's bytes where it wrote one.
import { formOf, previewOf } from './coverBytes.mjs';

var Module = {
    onProgress(done) {
        postMessage({ kind: 'progress', done });
    },
};
const engineReady = new Promise((resolve) => {
    Module.onRuntimeInitialized = resolve;
});
const utf8 = new TextEncoder();

// The cover text as bytes, exactly as it was opened or typed: its byte-order mark and line breaks stay. written:
// the last text that a hide or remove wrote, which may become the cover.
let cover = new Uint8Array();
let written = new Uint8Array();

// Keeps bytes as the cover text, with what the page shows of them.
function keep(bytes) {
    cover = bytes;
    return { form: formOf(bytes), preview: previewOf(bytes) };
}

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
    written = Module.HEAPU8.slice(at, at + Module._hushlatticeOutputSize());
    Module._hushlatticeRelease();
    return { ...answer, output: written.slice() };
}

const calls = {
    // A file as the tool reads one: refused when it fails the tool's checks or holds nothing, else kept.
    open({ file }) {
        const bytes = new Uint8Array(new FileReaderSync().readAsArrayBuffer(file));
        if (bytes.length === 0)
            return { ok: true, empty: true };
        const checked = withBytes([bytes, utf8.encode(file.name)], (text, named) =>
            answerOf(Module._hushlatticeCheck(text.at, text.size, named.at, named.size)));
        return checked.ok ? { ...checked, ...keep(bytes) } : checked;
    },
    // A typed or pasted text, as UTF-8.
    type({ bytes }) {
        return keep(bytes);
    },
    useResult() {
        return keep(written);
    },
    read({ passphrase }) {
        const given = passphrase !== undefined;
        return withBytes([cover, utf8.encode(given ? passphrase : '')], (text, secret) =>
            answerOf(Module._hushlatticeRead(text.at, text.size, secret.at, secret.size, given)));
    },
    measure({ message, protect, room }) {
        return withBytes([utf8.encode(message)], (typed) =>
            answerOf(Module._hushlatticeMeasure(typed.at, typed.size, protect, room)));
    },
    add({ message, passphrase }) {
        const given = passphrase !== undefined;
        const result = withBytes([cover, utf8.encode(message), utf8.encode(given ? passphrase : '')],
            (text, typed, secret) =>
                answerOf(Module._hushlatticeAdd(text.at, text.size, typed.at, typed.size, secret.at, secret.size,
                    given)));
        return withOutput(result);
    },
    remove() {
        return withOutput(withBytes([cover], (text) => answerOf(Module._hushlatticeRemove(text.at, text.size))));
    },
};

onmessage = async (event) => {
    await engineReady;
    const { id, call, ...request } = event.data;
    const result = calls[call](request);
    postMessage({ kind: 'answer', id, result }, result.output ? [result.output.buffer] : []);
};
