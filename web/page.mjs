// The page: its boxes, buttons and files. Every rule of the hidden format and of protection is the engine's,
// which runs in a worker that also keeps the cover text; the presenter chooses what each element shows, and this
// part puts it there and passes on what the person does.
import { connectWorker, latestOnly } from './client.mjs';
import { kShownBytes } from './coverBytes.mjs';
import {
    copiedText,
    describeForm,
    emptyFileText,
    engineStoppedText,
    kTexts,
    leaveOutQuestion,
    Outcome,
    passphraseProblem,
    presentCheck,
    presentCover,
    presentHide,
    presentMeasure,
    presentProgress,
    presentReading,
    presentResult,
    presentWriting,
    previewText,
    resultName,
    startingMessage,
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

// What the page knows of the cover text, which the worker keeps: its name and form.
let cover = { name: 'text.txt', form: { size: 0, byteOrderMark: false, lineBreaks: null } };
let reading = null; // the engine's answer for the current text
let result = null; // the bytes that the last hide or remove wrote, and the call that wrote them
let showDamaged = false;
let startedMessage = ''; // what the last text put in the message box
let fits = false;
let running = false; // a hide or remove that has not answered yet

// Each status line sits in the part of the page that its action belongs to, in the flow, where it covers nothing;
// only the latest action's is shown.
function say(text, where = 'status') {
    for (const status of document.querySelectorAll('.status'))
        status.textContent = status.id === where ? text : '';
}

function showProgress(done) {
    const bar = byId('progress');
    const progress = presentProgress(done, cover.form.size);
    bar.hidden = progress.hidden;
    bar.value = progress.value;
}

function showButtons() {
    const shown = presentHide({ fits, running });
    byId('hide').disabled = shown.hideDisabled;
    byId('remove').disabled = shown.removeDisabled;
}

// Shows the text that the worker now keeps, from its answer, named name (in the line under the box when named);
// inBox: the box holds it already, as it was typed.
function showCover(kept, name, { named = false, inBox = false } = {}) {
    cover = { name, form: kept.form };
    const box = byId('cover');
    const shown = presentCover(kept.form.size, name);
    if (!inBox || !shown.shown)
        box.value = shown.shown ? kept.preview.start : previewText(kept.preview, kept.form.size);
    box.readOnly = shown.readOnly;
    byId('clear').hidden = shown.clearHidden;
    byId('cover-note').textContent = shown.note;
    byId('cover-about').textContent = named ? `${name}: ${describeForm(kept.form)}` : describeForm(kept.form);
    forgetFound();
    readCover();
}

// What was found in the text before says nothing of the one that takes its place: it goes until that one is read.
function forgetFound() {
    byId('found-state').textContent = '';
    byId('found').value = '';
}

// A typed or pasted text given to the worker; inBox: the box shows it already.
async function typeCover(text, inBox) {
    const bytes = utf8.encode(text);
    showCover(await engine.ask('type', { bytes }, [bytes.buffer]), cover.name, { inBox });
}

// The box's text, when a change to it waits to be given to the worker: an action always works on what the box
// shows.
let typing = 0;
function flushTyping() {
    if (typing === 0)
        return;
    clearTimeout(typing);
    typing = 0;
    typeCover(byId('cover').value, true);
}

async function openFile(file) {
    const tooLarge = tooLargeToOpen(file.name, file.size);
    if (tooLarge !== null) {
        say(tooLarge, 'cover-status');
        return;
    }
    flushTyping();
    const answer = await engine.ask('open', { file });
    if (answer.empty) {
        say(emptyFileText(file.name), 'cover-status');
        return;
    }
    const checked = presentCheck(answer, file.name);
    if (checked.ok)
        showCover(answer, file.name, { named: true });
    say(checked.status, 'cover-status');
}

// Reads the text's room and any message hidden in it.
async function readCover(passphrase) {
    const answer = await askRead({ passphrase });
    if (answer === null)
        return false; // the text changed meanwhile
    reading = answer;
    showDamaged = false;
    startFromFound();
    showReading();
    measureMessage();
    return true;
}

// The message to hide starts from the one that the text holds, as in the windows.
function startFromFound() {
    const started = startingMessage(reading, { typed: byId('message').value, started: startedMessage });
    if (started === null)
        return;
    byId('message').value = started.message;
    startedMessage = started.message;
    byId('protect').checked = started.protect;
    byId('passphrases').hidden = !started.protect;
}

function showReading() {
    const shown = presentReading(reading, { coverEmpty: cover.form.size === 0, showDamaged });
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

// Opens a protected message with the passphrase given, which leaves its box; the focus goes to the message when
// it opened, else back to the box.
async function unlock() {
    const passphrase = byId('open-passphrase');
    const given = passphrase.value;
    passphrase.value = '';
    say('');
    flushTyping();
    if (!await readCover(given))
        return;
    byId(reading.outcome === Outcome.sound ? 'found' : 'open-passphrase').focus();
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
    fits = !shown.hideDisabled;
    showButtons();
}

function showWriting(call, answer) {
    const shown = presentWriting(call, answer);
    if (shown.written) {
        result = { bytes: answer.output, call };
        const box = presentResult(result.bytes.length);
        byId('result').value = box.shown ? plainUtf8.decode(result.bytes) : '';
        byId('result').placeholder = box.placeholder;
        for (const id of ['copy', 'save', 'use-result'])
            byId(id).disabled = false;
    }
    say(shown.status);
    return shown.written;
}

// Hides or removes a message, one at a time, in the text that the box shows.
async function write(call, request) {
    flushTyping();
    running = true;
    showButtons();
    try {
        return showWriting(call, await engine.ask(call, request));
    } finally {
        running = false;
        showButtons();
    }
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
    if (await write('add', { message, passphrase })) {
        byId('passphrase').value = '';
        byId('passphrase-again').value = '';
    }
}

async function remove() {
    say(kTexts.removing);
    await write('remove', {});
}

function save() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([result.bytes], { type: 'text/plain' }));
    link.download = resultName(result.call, cover.name);
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// The text as Save writes it, its byte-order mark included.
async function copy() {
    try {
        await navigator.clipboard.writeText(plainUtf8.decode(result.bytes));
        const [first, second, third] = result.bytes;
        say(copiedText(first === 0xef && second === 0xbb && third === 0xbf), 'result-status');
    } catch {
        say(kTexts.notCopied, 'result-status');
    }
}

byId('cover').addEventListener('input', () => {
    clearTimeout(typing);
    typing = setTimeout(() => {
        typing = 0;
        typeCover(byId('cover').value, true);
    }, 150);
});
// A paste that would make the text too long to show goes to the worker, not into the box, which would take
// seconds to lay it out.
byId('cover').addEventListener('paste', (event) => {
    const box = event.target;
    const pasted = event.clipboardData.getData('text/plain');
    if (box.readOnly || box.value.length + pasted.length <= kShownBytes / 3)
        return;
    const text = box.value.slice(0, box.selectionStart) + pasted + box.value.slice(box.selectionEnd);
    if (utf8.encode(text).length <= kShownBytes)
        return;
    event.preventDefault();
    clearTimeout(typing);
    typing = 0;
    typeCover(text, false);
});
byId('clear').addEventListener('click', () => {
    typeCover('', false);
    byId('cover').focus();
    say('', 'cover-status');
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
byId('unlock-button').addEventListener('click', unlock);
byId('open-passphrase').addEventListener('keydown', (event) => {
    if (event.key === 'Enter')
        unlock();
});
byId('show-anyway').addEventListener('click', () => {
    showDamaged = true;
    showReading();
    byId('found').focus();
    say(kTexts.showingDamaged, 'read-status');
});
byId('hide').addEventListener('click', hide);
byId('remove').addEventListener('click', remove);
byId('save').addEventListener('click', save);
byId('copy').addEventListener('click', copy);
byId('use-result').addEventListener('click', async () => {
    flushTyping();
    // The result takes the text's place now, though the worker answers later.
    forgetFound();
    showCover(await engine.ask('useResult'), cover.name, { named: true });
    say(kTexts.resultIsText, 'cover-status');
});
readCover();
