// The page: its boxes, buttons and files. Every rule of the hidden format and of protection is the engine's,
// which runs in a worker; the presenter chooses what each element shows, and this part puts it there and passes
// on what the person does.
import { connectWorker, latestOnly } from './client.mjs';
import {
    describeBytes,
    engineStoppedText,
    kTexts,
    leaveOutQuestion,
    Outcome,
    passphraseProblem,
    presentCheck,
    presentCover,
    presentMeasure,
    presentProgress,
    presentReading,
    presentResult,
    presentWriting,
    tooLargeToOpen,
} from './presenter.mjs';

const byId = (id) => document.getElementById(id);
const utf8 = new TextEncoder();
const plainUtf8 = new TextDecoder('utf-8', { ignoreBOM: true });

const engine = connectWorker(
    new Worker(URL.createObjectURL(new Blob([byId('worker-script').textContent], { type: 'text/javascript' }))),
    { onProgress: showProgress, onFailure: (reason) => say(engineStoppedText(reason)) });
const askRead = latestOnly((request) => engine.ask('read', request));
const askMeasure = latestOnly((request) => engine.ask('measure', request));

// The cover text as bytes, exactly as it was opened or typed: its byte-order mark and line breaks stay.
let cover = { bytes: new Uint8Array(), name: 'text.txt' };
let reading = null; // the engine's answer for the current text
let result = null; // the bytes that the last hide or remove wrote
let showDamaged = false;

function say(text) {
    byId('status').textContent = text;
}

function showProgress(done) {
    const bar = byId('progress');
    const progress = presentProgress(done, cover.bytes.length);
    bar.hidden = progress.hidden;
    bar.value = progress.value;
}

function setCover(bytes, name, text) {
    cover = { bytes, name };
    const box = byId('cover');
    const shown = presentCover(bytes.length, name);
    box.value = shown.shown ? text : '';
    box.readOnly = shown.readOnly;
    box.placeholder = shown.placeholder;
    byId('cover-about').textContent = `${name}: ${describeBytes(bytes)}`;
    readCover();
}

async function openFile(file) {
    const tooLarge = tooLargeToOpen(file.name, file.size);
    if (tooLarge !== null) {
        say(tooLarge);
        return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const checked = presentCheck(await engine.ask('check', { bytes, name: file.name }), file.name);
    if (!checked.ok) {
        say(checked.status);
        return;
    }
    setCover(bytes, file.name, presentCover(bytes.length, file.name).shown ? plainUtf8.decode(bytes) : '');
    say(checked.status);
}

// Reads the text's room and any message hidden in it.
async function readCover(passphrase) {
    const answer = await askRead({ cover: cover.bytes, passphrase });
    if (answer === null)
        return; // the text changed meanwhile
    reading = answer;
    showDamaged = false;
    showReading();
    measureMessage();
}

function showReading() {
    const shown = presentReading(reading, { coverEmpty: cover.bytes.length === 0, showDamaged });
    byId('room').textContent = shown.room;
    byId('found-state').textContent = shown.foundState;
    byId('unlock').hidden = shown.unlockHidden;
    byId('damaged').hidden = shown.damagedHidden;
    byId('found').value = shown.found;
    byId('info').replaceChildren(...shown.info.flatMap(([term, value]) => {
        const dt = document.createElement('dt');
        dt.textContent = term;
        const dd = document.createElement('dd');
        dd.textContent = value;
        return [dt, dd];
    }));
}

// The message's share of the room, as it is typed.
async function measureMessage() {
    const room = reading && reading.outcome !== Outcome.failed ? reading.bitsAvailable : 0;
    const answer = await askMeasure({ message: byId('message').value, protect: byId('protect').checked, room });
    if (answer === null)
        return;
    const shown = presentMeasure(answer);
    byId('share').textContent = shown.share;
    byId('uncarried').hidden = shown.uncarriedHidden;
    byId('uncarried').textContent = shown.uncarried;
    byId('hide').disabled = shown.hideDisabled;
}

function showWriting(call, answer) {
    const shown = presentWriting(call, answer);
    if (shown.written) {
        result = answer.output;
        const box = presentResult(result.length);
        byId('result').value = box.shown ? plainUtf8.decode(result) : '';
        byId('result').placeholder = box.placeholder;
        for (const id of ['copy', 'save', 'use-result'])
            byId(id).disabled = false;
    }
    say(shown.status);
}

async function hide() {
    const message = byId('message').value;
    const protect = byId('protect').checked;
    const problem = passphraseProblem(protect, byId('passphrase').value, byId('passphrase-again').value);
    if (problem !== null) {
        say(problem.status);
        byId(problem.focus).focus();
        return;
    }
    if (!protect && !byId('uncarried').hidden && !confirm(leaveOutQuestion(byId('uncarried').textContent)))
        return;
    say(kTexts.hiding);
    const passphrase = protect ? byId('passphrase').value : undefined;
    showWriting('add', await engine.ask('add', { cover: cover.bytes, message, passphrase }));
}

async function remove() {
    say(kTexts.removing);
    showWriting('remove', await engine.ask('remove', { cover: cover.bytes }));
}

function save() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([result], { type: 'text/plain' }));
    link.download = cover.name.replace(/(\.txt)?$/, '-hidden.txt');
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

async function copy() {
    try {
        await navigator.clipboard.writeText(new TextDecoder().decode(result));
        say(kTexts.copied);
    } catch {
        say(kTexts.notCopied);
    }
}

let typing = 0;
byId('cover').addEventListener('input', () => {
    clearTimeout(typing);
    typing = setTimeout(() => {
        const text = byId('cover').value;
        cover = { bytes: utf8.encode(text), name: cover.name };
        byId('cover-about').textContent = describeBytes(cover.bytes);
        readCover();
    }, 150);
});
byId('message').addEventListener('input', measureMessage);
byId('protect').addEventListener('change', () => {
    byId('passphrases').hidden = !byId('protect').checked;
    measureMessage();
});
byId('open').addEventListener('click', () => byId('open-file').click());
byId('open-file').addEventListener('change', (event) => {
    if (event.target.files.length)
        openFile(event.target.files[0]);
    event.target.value = '';
});
const dropZone = byId('cover-section');
dropZone.addEventListener('dragover', (event) => {
    event.preventDefault();
    dropZone.classList.add('dropping');
});
dropZone.addEventListener('dragleave', () => dropZone.classList.remove('dropping'));
dropZone.addEventListener('drop', (event) => {
    event.preventDefault();
    dropZone.classList.remove('dropping');
    if (event.dataTransfer.files.length)
        openFile(event.dataTransfer.files[0]);
});
byId('unlock-button').addEventListener('click', () => readCover(byId('open-passphrase').value));
byId('open-passphrase').addEventListener('keydown', (event) => {
    if (event.key === 'Enter')
        readCover(byId('open-passphrase').value);
});
byId('show-anyway').addEventListener('click', () => {
    showDamaged = true;
    showReading();
    say(kTexts.showingDamaged);
});
byId('hide').addEventListener('click', hide);
byId('remove').addEventListener('click', remove);
byId('save').addEventListener('click', save);
byId('copy').addEventListener('click', copy);
byId('use-result').addEventListener('click', () => {
    setCover(result, cover.name, presentResult(result.length).shown ? plainUtf8.decode(result) : '');
    say(kTexts.resultIsText);
});
readCover();
