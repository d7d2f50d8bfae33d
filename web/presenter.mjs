// What the page shows for each of the engine's answers: texts and states for its elements, with no document to
// touch, so that node:test can check them without a browser. Every rule of the format (fit, shares, the
// information's labels, the room sentence) and every text about a message comes in the answer; these functions
// only choose which of them each element shows.
import { kShownBytes } from './coverBytes.mjs';

// As the tool, the page reads and writes texts up to the engine's limits; this is the most it opens.
export const kLargestText = 64 * 1024 * 1024;

// What a reading of the text may end in (the answer's "outcome").
export const Outcome = Object.freeze({
    noMessage: 'noMessage',
    sound: 'sound',
    repaired: 'repaired',
    damaged: 'damaged',
    locked: 'locked',
    wrongPassphrase: 'wrongPassphrase',
    damagedUnopened: 'damagedUnopened',
    failed: 'failed',
});

// What hiding or removing a message may end in.
export const Written = Object.freeze({
    written: 'written',
    doesNotFit: 'doesNotFit',
    empty: 'empty',
    failed: 'failed',
});

// The state of the found message's part of the page for each outcome, and whether the message is shown (found). The
// texts of the outcomes that name the page's own passphrase box are the page's; the others are the engine's.
const kReadings = {
    [Outcome.noMessage]: { state: (answer) => answer.text, info: false },
    [Outcome.sound]: {
        state: (answer) => answer.protected ? 'The message is protected with a passphrase, and it opened.' :
            'A hidden message was found.',
        info: true,
        found: true,
    },
    // The message as written, found again in a damaged text: the engine's sentence says what was repaired.
    [Outcome.repaired]: { state: (answer) => answer.text, info: true, found: true },
    [Outcome.damaged]: { state: (answer) => answer.text, info: true, damaged: true },
    [Outcome.locked]: {
        state: () => 'The message is protected with a passphrase. Give it to open the message.',
        info: true,
        unlock: true,
    },
    [Outcome.wrongPassphrase]: {
        state: () => 'The passphrase is wrong, or the message was damaged.',
        info: true,
        unlock: true,
    },
    [Outcome.damagedUnopened]: { state: (answer) => answer.text, info: true, unlock: true },
    [Outcome.failed]: { state: (answer) => answer.text, info: false },
};

// The reading's part of the page. coverEmpty: no text to read, so nothing is said of a message; showDamaged:
// the person asked to see a damaged message anyway.
//   room: the room sentence; foundState: what was found; unlockHidden: the passphrase box to open the message;
//   damagedHidden: the button that shows a damaged message; found: the message box; info: [term, value] lines.
export function presentReading(answer, { coverEmpty = false, showDamaged = false } = {}) {
    const reading = kReadings[answer.outcome];
    if (reading === undefined)
        throw new Error(`the engine answered an unknown outcome: ${answer.outcome}`);
    // A damaged answer without a message is one whose check was found and whose message could not be read: there
    // is nothing to show, even anyway, and nothing to tell of it but the damage, as the tool's info tells none.
    const lost = reading.damaged === true && answer.message === undefined;
    const damagedShown = reading.damaged === true && showDamaged && !lost;
    return {
        room: answer.outcome === Outcome.failed ? '' : answer.roomText,
        foundState: coverEmpty ? '' : reading.state(answer),
        unlockHidden: reading.unlock !== true,
        damagedHidden: reading.damaged !== true || showDamaged || lost,
        found: reading.found === true || damagedShown ? answer.message : '',
        info: reading.info && !lost && !coverEmpty ? answer.infoLines : [],
    };
}

// The typed message's part of the page: share: its share of the room; hideDisabled: whether it cannot be hidden
// as it stands; uncarried: the warning of the characters left out, hidden when none are.
export function presentMeasure(answer) {
    return {
        share: answer.shareText,
        hideDisabled: !answer.fits,
        uncarriedHidden: !answer.uncarried,
        uncarried: answer.uncarried ? `These characters cannot be hidden and will be left out: ${answer.uncarried}.` :
            '',
    };
}

// What follows hiding (call 'add') or removing (call 'remove') a message: written, with the status to show; the
// answer's text when nothing was written.
export function presentWriting(call, answer) {
    if (answer.outcome !== Written.written)
        return { written: false, status: answer.text };
    const done = call === 'add' ? 'The message is hidden.' : 'Every gap between words is now a single space.';
    return { written: true, status: `${done} Copy the text or save it as a file; send it on as a file or as plain text.` };
}

// The tool's checks of a text it reads, on an opened file: ok, or what to say.
export function presentCheck(answer, name) {
    return answer.ok ? { ok: true, status: `Opened ${name}.` } : { ok: false, status: answer.text };
}

// A file that the page does not open at all, for its size; null for one that it opens.
export function tooLargeToOpen(name, size) {
    return size > kLargestText ? `${name} is longer than ${kLargestText / 1024 / 1024} MiB, more than this page opens.` :
        null;
}

// A count with its digits grouped in threes by commas, as the engine writes its counts. Not toLocaleString: the
// browser builds its locale's number formatter at the first call, which holds the page's thread for up to a tenth
// of a second, as the first text is opened.
function groupedDigits(count) {
    return String(count).replace(/\B(?=(\d{3})+$)/g, ',');
}

// The form of a text's bytes (coverBytes.mjs's formOf), as the line under the text box names it.
export function describeForm({ size, byteOrderMark, lineBreaks }) {
    return `${groupedDigits(size)} bytes of UTF-8${byteOrderMark ? ' with a byte-order mark' : ''}` +
        (lineBreaks === null ? '' : `, ${lineBreaks} line breaks`);
}

// The text box for a text of size bytes, named name: shown whole, and editable, only when it is short enough;
// a longer one is shown by its start and end, with a note and the button that clears it for another.
export function presentCover(size, name) {
    const shown = size <= kShownBytes;
    return {
        shown,
        readOnly: !shown,
        clearHidden: shown,
        note: shown ? '' : `${name} is too long to edit here; it is kept as it is. Clear the text to type or paste another.`,
    };
}

// What the box shows of a text too long to show whole: its start and end (coverBytes.mjs's previewOf) and its size.
export function previewText({ start, end }, size) {
    return `${start}\n\n[… ${groupedDigits(size)} bytes in all: only the start and the end are shown here …]\n\n${end}`;
}

// The result box for a written text of size bytes.
export function presentResult(size) {
    const shown = size <= kShownBytes;
    return { shown, placeholder: shown ? '' : 'The text is too long to show here: save it as a file.' };
}

// The name that the result is offered under: what was done, after the opened file's name.
export function resultName(call, name) {
    return name.replace(/(\.txt)?$/, call === 'add' ? '-hidden.txt' : '-removed.txt');
}

// What an opened file of no bytes says: it does not take the place of the text in the box.
export function emptyFileText(name) {
    return `${name} is empty, so the text is left as it was.`;
}

// As the windows do, the message to hide starts from the one that the text holds, and from its protection, so that
// hiding another replaces it knowingly. typed: the message box; started: what the last text put there. null: the
// person's own message stays.
export function startingMessage(answer, { typed, started }) {
    if (typed !== '' && typed !== started)
        return null;
    return { message: kReadings[answer.outcome]?.found === true ? answer.message : '', protect: answer.protected === true };
}

// Hide and Remove while a message is being hidden or removed: each waits for the one that runs.
export function presentHide({ fits, running }) {
    return { hideDisabled: running || !fits, removeDisabled: running };
}

// What Copy says: the clipboard holds the text as Save writes it, its byte-order mark included.
export function copiedText(byteOrderMark) {
    return byteOrderMark ? 'The text is copied, with its byte-order mark, as the saved file holds it.' : kTexts.copied;
}

// The progress bar, shown only for a long text while the engine works on it.
export function presentProgress(done, coverSize) {
    return { hidden: coverSize < kShownBytes || done >= 1, value: done };
}

// Why a message cannot be hidden as asked, and the box to go to; null when it can. The passphrase is asked for
// twice, as a typing mistake would lock the message away for good.
export function passphraseProblem(protect, passphrase, again) {
    if (!protect)
        return null;
    if (passphrase === '')
        return { status: 'Give a passphrase to protect the message.', focus: 'passphrase' };
    if (passphrase !== again)
        return { status: 'The two passphrases differ.', focus: 'passphrase-again' };
    return null;
}

// The question before a message is hidden without the characters that it cannot carry.
export function leaveOutQuestion(uncarried) {
    return `${uncarried}\n\nDo you want to hide the message without them?`;
}

export function engineStoppedText(reason) {
    return `The page's engine stopped (${reason}): reload the page to go on.`;
}

export const kTexts = Object.freeze({
    hiding: 'Hiding the message…',
    removing: 'Removing the hidden message…',
    copied: 'The text is copied.',
    notCopied: 'The text could not be copied: select it in the box and copy it, or save it as a file.',
    resultIsText: 'The result is now the text.',
    showingDamaged: 'The message failed its check and may be damaged.',
});
