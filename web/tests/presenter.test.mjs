// The page's presenter and worker client, without a browser: for each of the engine's answers, what each element
// of the page shows.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { connectWorker, latestOnly } from '../client.mjs';
import { formOf, kPreviewBytes, kShownBytes, previewOf } from '../coverBytes.mjs';
import {
    copiedText,
    describeForm,
    emptyFileText,
    kLargestText,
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
    Written,
} from '../presenter.mjs';

const infoLines = [
    ['Application used to create the message', 'HushLattice'],
    ['Time and date on which the message was created', '14:05 on Friday, 12 March 2004'],
    ['Amount of data required to store the message', '1,680 bits  (12%)'],
    ['Amount of data required to store additional information', '96 bits  (1%)'],
    ['Total amount of data that can be hidden in the text', '13,824 bits'],
    ['Number of minor errors detected in the data', '0'],
];
const roomText = '13,824 bits, room for 3,456 characters of plain letters; room for a protected message of 1,638 bytes of UTF-8';
const reading = { roomText, infoLines, bitsAvailable: 13824, protected: false, errorCount: 0 };
const repairedText = 'The message was damaged and has been repaired: 1 gap changed, 1 gap lost, near line 3.';
const lostText = 'This message appears to be badly corrupt.\nThe message is damaged: its check was found in the text, ' +
    'but the message itself could not be read.';

// Every outcome of a reading, and what the page shows for it, the message asked for anyway or not.
const readings = [
    {
        name: 'no message',
        answer: { ...reading, outcome: 'noMessage', text: 'The text does not appear to contain a hidden message.' },
        shown: { foundState: 'The text does not appear to contain a hidden message.', unlock: false, damaged: false, found: '', info: false },
    },
    {
        name: 'a sound message',
        answer: { ...reading, outcome: 'sound', message: 'Meet at the harbour at 7' },
        shown: { foundState: 'A hidden message was found.', unlock: false, damaged: false, found: 'Meet at the harbour at 7', info: true },
    },
    {
        name: 'a protected message that opened',
        answer: { ...reading, outcome: 'sound', protected: true, message: 'Καλημέρα 🌅' },
        shown: { foundState: 'The message is protected with a passphrase, and it opened.', unlock: false, damaged: false, found: 'Καλημέρα 🌅', info: true },
    },
    {
        name: 'a repaired message',
        answer: { ...reading, outcome: 'repaired', errorCount: 2, message: 'Meet at the harbour at 7', text: repairedText },
        shown: { foundState: repairedText, unlock: false, damaged: false, found: 'Meet at the harbour at 7', info: true },
    },
    {
        name: 'a repaired protected message that opened',
        answer: { ...reading, outcome: 'repaired', protected: true, message: 'Καλημέρα 🌅', text: repairedText },
        shown: { foundState: repairedText, unlock: false, damaged: false, found: 'Καλημέρα 🌅', info: true },
    },
    {
        name: 'a damaged message',
        answer: { ...reading, outcome: 'damaged', text: 'The message is badly corrupt.', message: 'Meet at the harbuor' },
        shown: { foundState: 'The message is badly corrupt.', unlock: false, damaged: true, found: '', info: true },
    },
    // The tag found after a message that could not be read: nothing to show, even when asked, and nothing to tell
    // of it but the damage.
    {
        name: 'a message lost before its check',
        answer: { ...reading, outcome: 'damaged', text: lostText },
        shown: { foundState: lostText, unlock: false, damaged: false, found: '', info: false },
    },
    {
        name: 'a message lost before its check, asked for anyway',
        answer: { ...reading, outcome: 'damaged', text: lostText },
        showDamaged: true,
        shown: { foundState: lostText, unlock: false, damaged: false, found: '', info: false },
    },
    {
        name: 'a damaged message shown anyway',
        answer: { ...reading, outcome: 'damaged', text: 'The message is badly corrupt.', message: 'Meet at the harbuor' },
        showDamaged: true,
        shown: { foundState: 'The message is badly corrupt.', unlock: false, damaged: false, found: 'Meet at the harbuor', info: true },
    },
    {
        name: 'a protected message without its passphrase',
        answer: { ...reading, outcome: 'locked', protected: true, text: 'The message is protected.' },
        shown: { foundState: 'The message is protected with a passphrase. Give it to open the message.', unlock: true, damaged: false, found: '', info: true },
    },
    {
        name: 'a wrong passphrase',
        answer: { ...reading, outcome: 'wrongPassphrase', protected: true, text: 'Wrong passphrase.' },
        shown: { foundState: 'The passphrase is wrong, or the message was damaged.', unlock: true, damaged: false, found: '', info: true },
    },
    {
        name: 'a damaged protected message',
        answer: { ...reading, outcome: 'damagedUnopened', protected: true, text: 'The message is damaged (2 pairs of its gaps disagree), so it did not open.' },
        showDamaged: true,
        shown: { foundState: 'The message is damaged (2 pairs of its gaps disagree), so it did not open.', unlock: true, damaged: false, found: '', info: true },
    },
    {
        name: 'not enough memory',
        answer: { outcome: 'failed', text: 'There is not enough memory for this text.' },
        shown: { room: '', foundState: 'There is not enough memory for this text.', unlock: false, damaged: false, found: '', info: false },
    },
];

for (const { name, answer, showDamaged, shown } of readings) {
    test(`a reading: ${name}`, () => {
        assert.deepEqual(presentReading(answer, { showDamaged }), {
            room: shown.room ?? roomText,
            foundState: shown.foundState,
            unlockHidden: !shown.unlock,
            damagedHidden: !shown.damaged,
            found: shown.found,
            info: shown.info ? infoLines : [],
        });
        // Of an empty text the page says nothing but its room.
        const empty = presentReading(answer, { coverEmpty: true, showDamaged });
        assert.equal(empty.foundState, '');
        assert.deepEqual(empty.info, []);
        assert.equal(empty.room, shown.room ?? roomText);
    });
}

test('every outcome of the engine has its reading, and an unknown one is refused, not shown as nothing', () => {
    assert.deepEqual(new Set(readings.map(({ answer }) => answer.outcome)), new Set(Object.values(Outcome)));
    assert.throws(() => presentReading({ ...reading, outcome: 'none' }), /unknown outcome: none/);
});

// The engine's measure of a typed message: its share text and fit as the engine said them, and the characters
// left out.
for (const [name, answer, shown] of [
    ['nothing typed', { empty: true, bits: 0, fits: false, shareText: '(No message entered)', uncarried: '' },
        { share: '(No message entered)', hideDisabled: true, uncarriedHidden: true, uncarried: '' }],
    ['nothing that can be hidden', { empty: false, bits: 0, fits: false, shareText: 'Nothing in this message can be hidden', uncarried: '€' },
        { share: 'Nothing in this message can be hidden', hideDisabled: true, uncarriedHidden: false,
            uncarried: 'These characters cannot be hidden and will be left out: €.' }],
    ['a text without room', { empty: false, bits: 120, fits: false, shareText: 'The text has no room for a message', uncarried: '' },
        { share: 'The text has no room for a message', hideDisabled: true, uncarriedHidden: true, uncarried: '' }],
    ['a message that fits', { empty: false, bits: 120, fits: true, shareText: 'This message uses 1% of the available space', uncarried: '' },
        { share: 'This message uses 1% of the available space', hideDisabled: false, uncarriedHidden: true, uncarried: '' }],
    ['a message that fits without some characters', { empty: false, bits: 200, fits: true, shareText: 'This message uses 2% of the available space', uncarried: 'Ωλ' },
        { share: 'This message uses 2% of the available space', hideDisabled: false, uncarriedHidden: false,
            uncarried: 'These characters cannot be hidden and will be left out: Ωλ.' }],
    ['a message too long', { empty: false, bits: 20000, fits: false, shareText: 'This message exceeds the available space by 45%', uncarried: '' },
        { share: 'This message exceeds the available space by 45%', hideDisabled: true, uncarriedHidden: true, uncarried: '' }],
]) {
    test(`a measure: ${name}`, () => assert.deepEqual(presentMeasure(answer), shown));
}

// Hiding and removing: the status after each outcome, the engine's own text when nothing was written.
const sendOn = 'Copy the text or save it as a file; send it on as a file or as plain text.';
for (const [call, answer, shown] of [
    ['add', { outcome: 'written' }, { written: true, status: `The message is hidden. ${sendOn}` }],
    ['add', { outcome: 'doesNotFit', text: 'The message does not fit: it needs 2,000 bits, the text holds 1,200.' },
        { written: false, status: 'The message does not fit: it needs 2,000 bits, the text holds 1,200.' }],
    ['add', { outcome: 'empty', text: 'The message is empty: nothing in it can be hidden.' },
        { written: false, status: 'The message is empty: nothing in it can be hidden.' }],
    ['add', { outcome: 'failed', text: 'There is not enough memory for this text.' },
        { written: false, status: 'There is not enough memory for this text.' }],
    ['remove', { outcome: 'written' }, { written: true, status: `Every gap between words is now a single space. ${sendOn}` }],
    ['remove', { outcome: 'failed', text: 'There is not enough memory for this text.' },
        { written: false, status: 'There is not enough memory for this text.' }],
]) {
    test(`${call}: ${answer.outcome}`, () => {
        assert.ok(Object.values(Written).includes(answer.outcome));
        assert.deepEqual(presentWriting(call, answer), shown);
    });
}

test('an opened file that fails the tool\'s checks is refused with the engine\'s text, offset and all', () => {
    assert.deepEqual(presentCheck({ ok: true }, 'harbour.txt'), { ok: true, status: 'Opened harbour.txt.' });
    const nul = 'utf16.txt holds a NUL byte at byte offset 1: it is not a UTF-8 text.';
    assert.deepEqual(presentCheck({ ok: false, text: nul }, 'utf16.txt'), { ok: false, status: nul });
    const bad = 'latin1.txt is not valid UTF-8: bad byte sequence at byte offset 10.';
    assert.deepEqual(presentCheck({ ok: false, text: bad }, 'latin1.txt'), { ok: false, status: bad });
});

test('a file beyond the page\'s limit is not opened', () => {
    assert.equal(tooLargeToOpen('big.txt', kLargestText), null);
    assert.equal(tooLargeToOpen('big.txt', kLargestText + 1), 'big.txt is longer than 64 MiB, more than this page opens.');
});

test('the form of a text\'s bytes: its size, byte-order mark and line breaks', () => {
    const describeBytes = (text) => describeForm(formOf(new TextEncoder().encode(text)));
    assert.equal(describeBytes(''), '0 bytes of UTF-8');
    assert.equal(describeBytes('one line'), '8 bytes of UTF-8');
    assert.equal(describeBytes('a\nb\n'), '4 bytes of UTF-8, LF line breaks');
    assert.equal(describeBytes('\uFEFFa\r\nb'), '7 bytes of UTF-8 with a byte-order mark, CR LF line breaks');
    assert.equal(describeBytes('\n'.repeat(1234)), '1,234 bytes of UTF-8, LF line breaks');
    assert.equal(describeBytes('\r\n'), '2 bytes of UTF-8, CR LF line breaks');
});

// The browser builds its locale's number formatter at the first toLocaleString, which holds the page's thread for
// up to a tenth of a second when the first text is opened: the page groups a size's digits itself.
test('a size\'s digits are grouped in threes without the browser\'s locale formatter', (t) => {
    t.mock.method(Number.prototype, 'toLocaleString', () => {
        throw new Error('the locale formatter was used');
    });
    for (const [size, digits] of [[0, '0'], [999, '999'], [1000, '1,000'], [123456, '123,456'], [1234567, '1,234,567'],
        [67108864, '67,108,864']]) {
        assert.equal(describeForm({ size, byteOrderMark: false, lineBreaks: null }), `${digits} bytes of UTF-8`);
        assert.equal(previewText({ start: 'a', end: 'z' }, size),
            `a\n\n[… ${digits} bytes in all: only the start and the end are shown here …]\n\nz`);
    }
});

// A text too long for the box is shown by its start and end, cut between whole characters, so that the page's
// thread never lays out, nor decodes, the whole of it.
test('a long text\'s start and end, cut between whole characters', () => {
    const utf8 = new TextEncoder();
    const middle = 'x'.repeat(kShownBytes);
    // An emoji of four bytes across each cut: it is left out whole, not broken into replacement characters.
    const head = `\uFEFF${'a'.repeat(kPreviewBytes - 5)}🌅tail of the start`;
    const tail = `start of the end🌅${'b'.repeat(kPreviewBytes - 2)}`;
    const bytes = utf8.encode(head + middle + tail);
    const { start, end } = previewOf(bytes);
    assert.equal(start, `\uFEFF${'a'.repeat(kPreviewBytes - 5)}`);
    assert.equal(end, 'b'.repeat(kPreviewBytes - 2));
    assert.ok(!`${start}${end}`.includes('\uFFFD'));
    // A text short enough to show comes whole.
    const whole = `\uFEFF${'Καλημέρα 🌅 '.repeat(kShownBytes / 32)}`;
    assert.ok(utf8.encode(whole).length <= kShownBytes);
    assert.deepEqual(previewOf(utf8.encode(whole)), { start: whole, end: '' });
    assert.equal(previewText({ start: 'It was', end: 'the end.' }, 3 * 1024 * 1024),
        'It was\n\n[… 3,145,728 bytes in all: only the start and the end are shown here …]\n\nthe end.');
});

test('a text too long for a box is kept but not shown, and a long one shows its progress', () => {
    // The box lays out a text of this size well within a tenth of a second.
    assert.ok(kShownBytes <= 64 * 1024);
    assert.deepEqual(presentCover(kShownBytes, 'a.txt'), { shown: true, readOnly: false, clearHidden: true, note: '' });
    // A long text can be put aside for a new one, which the read-only box would otherwise never take.
    assert.deepEqual(presentCover(kShownBytes + 1, 'a.txt'), {
        shown: false,
        readOnly: true,
        clearHidden: false,
        note: 'a.txt is too long to edit here; it is kept as it is. Clear the text to type or paste another.',
    });
    assert.deepEqual(presentResult(kShownBytes + 1),
        { shown: false, placeholder: 'The text is too long to show here: save it as a file.' });
    assert.deepEqual(presentProgress(0.5, kShownBytes - 1), { hidden: true, value: 0.5 });
    assert.deepEqual(presentProgress(0.5, kShownBytes), { hidden: false, value: 0.5 });
    assert.deepEqual(presentProgress(1, kShownBytes), { hidden: true, value: 1 });
});

test('an opened file that is empty leaves the text as it was, with a word', () => {
    assert.equal(emptyFileText('empty.txt'), 'empty.txt is empty, so the text is left as it was.');
});

// As the windows do, the message to hide starts from the one that the text holds, unless the person typed one.
test('the message to hide starts from the one found in the text', () => {
    const sound = { ...reading, outcome: 'sound', message: 'By the old mill' };
    assert.deepEqual(startingMessage(sound, { typed: '', started: '' }), { message: 'By the old mill', protect: false });
    assert.deepEqual(startingMessage({ ...sound, protected: true }, { typed: '', started: '' }),
        { message: 'By the old mill', protect: true });
    // A repaired message is the one written, as a sound one is.
    assert.deepEqual(startingMessage({ ...sound, outcome: 'repaired', text: repairedText }, { typed: '', started: '' }),
        { message: 'By the old mill', protect: false });
    assert.deepEqual(startingMessage({ ...reading, outcome: 'locked', protected: true }, { typed: '', started: '' }),
        { message: '', protect: true });
    // A message taken from the last text gives way to the next text's.
    assert.deepEqual(startingMessage({ ...reading, outcome: 'noMessage' }, { typed: 'By the old mill', started: 'By the old mill' }),
        { message: '', protect: false });
    // What the person typed stays.
    assert.equal(startingMessage(sound, { typed: 'Meet at 7', started: '' }), null);
    assert.equal(startingMessage({ ...reading, outcome: 'noMessage' }, { typed: 'Meet at 7', started: 'By the old mill' }), null);
});

test('Hide is pressed once at a time: it waits while a message is being hidden', () => {
    assert.deepEqual(presentHide({ fits: true, running: false }), { hideDisabled: false, removeDisabled: false });
    assert.deepEqual(presentHide({ fits: true, running: true }), { hideDisabled: true, removeDisabled: true });
    assert.deepEqual(presentHide({ fits: false, running: false }), { hideDisabled: true, removeDisabled: false });
});

test('the result is offered under a name that says what was done to the text', () => {
    assert.equal(resultName('add', 'harbour.txt'), 'harbour-hidden.txt');
    assert.equal(resultName('remove', 'harbour.txt'), 'harbour-removed.txt');
    assert.equal(resultName('remove', 'notes'), 'notes-removed.txt');
});

// Copy and Save give the same text: the byte-order mark that the file keeps goes on the clipboard too.
test('a copy says whether it holds the byte-order mark', () => {
    assert.equal(copiedText(true), 'The text is copied, with its byte-order mark, as the saved file holds it.');
    assert.equal(copiedText(false), 'The text is copied.');
});

test('a protected message is hidden only with a passphrase given twice alike', () => {
    assert.equal(passphraseProblem(false, '', 'x'), null);
    assert.deepEqual(passphraseProblem(true, '', ''), { status: 'Give a passphrase to protect the message.', focus: 'passphrase' });
    assert.deepEqual(passphraseProblem(true, 'tango', 'tang0'), { status: 'The two passphrases differ.', focus: 'passphrase-again' });
    assert.equal(passphraseProblem(true, 'δέλτα', 'δέλτα'), null);
});

// A worker that answers when told to, in any order.
function fakeWorker() {
    return {
        posted: [],
        postMessage(message) {
            this.posted.push(message);
        },
        answer(id, result) {
            this.onmessage({ data: { kind: 'answer', id, result } });
        },
    };
}

test('each answer goes to the request that asked for it, and progress and a stopped engine to their handlers', async () => {
    const worker = fakeWorker();
    const progress = [];
    const failures = [];
    const engine = connectWorker(worker, { onProgress: (done) => progress.push(done), onFailure: (why) => failures.push(why) });
    const first = engine.ask('read', { cover: new Uint8Array([65]) });
    const second = engine.ask('measure', { message: 'Hi', protect: false, room: 0 });
    assert.deepEqual(worker.posted.map(({ id, call }) => [id, call]), [[0, 'read'], [1, 'measure']]);
    assert.equal(worker.posted[1].message, 'Hi');
    worker.onmessage({ data: { kind: 'progress', done: 0.25 } });
    worker.answer(1, { shareText: 'measured' });
    worker.answer(0, { outcome: 'noMessage' });
    assert.deepEqual(await first, { outcome: 'noMessage' });
    assert.deepEqual(await second, { shareText: 'measured' });
    assert.deepEqual(progress, [0.25]);
    let prevented = false;
    worker.onerror({ message: 'out of memory', preventDefault: () => { prevented = true; } });
    assert.deepEqual(failures, ['out of memory']);
    assert.ok(prevented);
});

test('of calls made again and again, an answer that a later call overtook is dropped', async () => {
    const worker = fakeWorker();
    const engine = connectWorker(worker, { onProgress: () => {}, onFailure: () => {} });
    const read = latestOnly((request) => engine.ask('read', request));
    const old = read({ cover: 'old' });
    const latest = read({ cover: 'new' });
    worker.answer(1, { outcome: 'sound' });
    worker.answer(0, { outcome: 'noMessage' });
    assert.equal(await old, null);
    assert.deepEqual(await latest, { outcome: 'sound' });
});
