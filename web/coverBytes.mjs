// What the page tells of a text from its bytes, in the worker that holds them: their form, and the text itself,
// or for a text too long to be shown whole, the start and the end that stand for it.

// Texts longer than this are not put in a box: a box lays out its whole text at every change, and Chromium takes
// about a second for a MiB.
export const kShownBytes = 64 * 1024;
// The bytes of the start and of the end shown for a long text: a box lays them out at once.
export const kPreviewBytes = 4096;

const isContinuation = (byte) => (byte & 0xc0) === 0x80;

// size: the number of bytes; byteOrderMark: whether they start with one; lineBreaks: 'CR LF' or 'LF' as the first
// line break is, null when there is none.
export function formOf(bytes) {
    const lineBreak = bytes.indexOf(10);
    return {
        size: bytes.length,
        byteOrderMark: bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf,
        lineBreaks: lineBreak < 0 ? null : lineBreak > 0 && bytes[lineBreak - 1] === 13 ? 'CR LF' : 'LF',
    };
}

// The text of well-formed UTF-8, its byte-order mark kept as a character: whole as start when it is short enough
// to show, else its first and last kPreviewBytes, each cut between whole characters.
export function previewOf(bytes) {
    const decode = (part) => new TextDecoder('utf-8', { ignoreBOM: true }).decode(part);
    if (bytes.length <= kShownBytes)
        return { start: decode(bytes), end: '' };
    let startEnd = kPreviewBytes;
    while (isContinuation(bytes[startEnd]))
        --startEnd;
    let endStart = bytes.length - kPreviewBytes;
    while (isContinuation(bytes[endStart]))
        ++endStart;
    return { start: decode(bytes.subarray(0, startEnd)), end: decode(bytes.subarray(endStart)) };
}
