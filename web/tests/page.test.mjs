// hushlattice.html in the system's Chromium, headless, used as a person uses it: typing, pasting, opening and
// saving files, clicking. What the page writes is read by hushlattice-cli, and what the tool writes by the page.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '../..');
const pageFile = process.env.HUSHLATTICE_PAGE;
const tool = process.env.HUSHLATTICE_CLI;
const shots = process.env.HUSHLATTICE_SCREENSHOTS;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hushlattice-page-'));
const harbour = fs.readFileSync(path.join(source, 'tests/cli/data/harbour.txt'), 'utf8');
const byteOrderMark = '\uFEFF';
const greekAndEmoji = 'Καλημέρα 🌅 at seven, by the «old» mill';

let browser;
let context;
const requests = [];
const complaints = []; // errors in the page's console and uncaught ones, a blocked request among them

before(async () => {
    browser = await chromium.launch({
        executablePath: process.env.HUSHLATTICE_CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox'],
    });
    context = await browser.newContext({ acceptDownloads: true });
    context.on('request', (request) => requests.push(request.url()));
});

after(async () => {
    await browser?.close();
    fs.rmSync(work, { recursive: true, force: true });
});

function run(args, input) {
    const result = spawnSync(tool, args, { input, maxBuffer: 64 * 1024 * 1024 });
    return { status: result.status, stdout: result.stdout.toString('utf8'), stderr: result.stderr.toString('utf8') };
}

function file(name, content) {
    const where = path.join(work, name);
    fs.writeFileSync(where, content);
    return where;
}

async function openPage(options = {}) {
    const page = await (options.context ?? context).newPage(options);
    page.on('dialog', (dialog) => dialog.accept());
    page.on('console', (message) => message.type() === 'error' && complaints.push(message.text()));
    page.on('pageerror', (error) => complaints.push(error.message));
    await page.goto(pathToFileURL(pageFile).href);
    await page.getByRole('heading', { name: 'The text' }).waitFor();
    return page;
}

// Opens a file the way a person does: the button, then the system's file chooser.
async function openFile(page, where) {
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Open a file…' }).click();
    await (await chooser).setFiles(where);
    await page.locator('#cover-about').filter({ hasText: path.basename(where) }).waitFor();
    await page.locator('#room').filter({ hasText: 'bits' }).waitFor();
}

async function pasteCover(page, text) {
    await page.getByLabel(/^Text to hide a message in/).click();
    await page.keyboard.insertText(text);
    await page.locator('#cover-about').filter({ hasText: `${Buffer.byteLength(text).toLocaleString('en')} bytes` }).waitFor();
    await page.locator('#room').filter({ hasText: 'bits' }).waitFor();
}

async function hideMessage(page, message, passphrase) {
    await page.getByLabel('Message', { exact: true }).pressSequentially(message);
    if (passphrase !== undefined) {
        await page.getByLabel(/^Protect the message/).check();
        await page.getByLabel('Passphrase', { exact: true }).fill(passphrase);
        await page.getByLabel('Passphrase again').fill(passphrase);
    }
    await page.locator('#share').filter({ hasText: 'of the available space' }).waitFor();
    const button = page.getByRole('button', { name: 'Hide the message' });
    await button.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('status').filter({ hasText: 'The message is hidden.' }).waitFor({ timeout: 120000 });
}

async function saveResult(page, name) {
    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Save as a file' }).click();
    const where = path.join(work, name);
    await (await download).saveAs(where);
    return where;
}

async function foundMessage(page) {
    await page.locator('#found-state').filter({ hasText: /./ }).waitFor();
    return page.getByLabel('Message found in the text').inputValue();
}

test('a message hidden by the page in an opened file reads back in the tool, the file kept apart from its gaps', async () => {
    const original = file('crlf.txt', byteOrderMark + harbour.replaceAll('\n', '\r\n') + '  \r\n');
    const page = await openPage();
    await openFile(page, original);
    await hideMessage(page, 'Meet at the harbour at 7');
    const saved = await saveResult(page, 'crlf-hidden.txt');
    assert.deepEqual(run(['view', saved]), { status: 0, stdout: 'Meet at the harbour at 7\n', stderr: '' });
    // The byte-order mark, the CR LF line breaks and the edges are kept: without their messages the two are one.
    assert.equal(run(['remove', saved]).stdout, run(['remove', original]).stdout);
    assert.ok(fs.readFileSync(saved).subarray(0, 3).equals(Buffer.from([0xef, 0xbb, 0xbf])));
    // Removing the message writes what the tool's remove writes, byte for byte.
    await page.getByRole('button', { name: 'Remove the hidden message' }).click();
    await page.getByRole('status').filter({ hasText: 'single space' }).waitFor();
    const removed = await saveResult(page, 'crlf-removed.txt');
    assert.ok(fs.readFileSync(removed).equals(spawnSync(tool, ['remove', original]).stdout));
    await page.close();
});

test('a message hidden by the tool reads in the page, with its information', async () => {
    const original = file('lf.txt', harbour);
    const hidden = file('lf-hidden.txt', Buffer.from(run(['add', '-m', 'By the old mill', original]).stdout));
    const page = await openPage();
    await openFile(page, hidden);
    assert.equal(await foundMessage(page), 'By the old mill');
    const info = await page.locator('#info').innerText();
    assert.match(info, /Number of minor errors detected in the data\s+0/);
    assert.match(info, new RegExp(`Total amount of data that can be hidden in the text\\s+${
        run(['info', '--json', hidden]).stdout.match(/"bitsAvailable": (\d+)/)[1].replace(/\B(?=(\d{3})+$)/g, ',')} bits`));
    await page.close();
});

test('Greek and emoji go round the page under protection, and the tool opens them too', async () => {
    const page = await openPage();
    await pasteCover(page, harbour);
    await hideMessage(page, greekAndEmoji, 'δέλτα Tango 7');
    const saved = await saveResult(page, 'protected.txt');
    await page.getByRole('button', { name: 'Use it as the text' }).click();
    await page.locator('#found-state').filter({ hasText: 'protected' }).waitFor();
    await page.getByLabel('Passphrase of the protected message').fill('δέλτα Tango 7');
    await page.getByRole('button', { name: 'Open the message' }).click();
    await page.locator('#found-state').filter({ hasText: 'it opened' }).waitFor();
    assert.equal(await foundMessage(page), greekAndEmoji);
    const passphraseFile = file('passphrase', 'δέλτα Tango 7');
    assert.deepEqual(run(['view', '--passphrase-file', passphraseFile, saved]),
        { status: 0, stdout: `${greekAndEmoji}\n`, stderr: '' });
    await page.close();
});

// The known answer of the protection's own tests, opened by the page's WebAssembly build of it.
test('the page opens the protection\'s known answer', async () => {
    const vector = fs.readFileSync(path.join(source, 'tests/protection/ProtectionTest.cpp'), 'utf8');
    const armored = vector.match(/expected = u"(HLPA[^"]+)"/)[1];
    const passphrase = vector.match(/KnownAnswer\) \{\s+const SecretBytes passphrase\(std::string_view\("([^"]+)"\)\)/)[1];
    const plaintext = Buffer.from(vector.match(/kGreekAndEmoji = "([^"]+)"/)[1]
        .replace(/\\x([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16))), 'latin1').toString('utf8');
    const hidden = file('vector.txt', Buffer.from(run(['add', '-m', armored, file('plain.txt', harbour)]).stdout));
    const page = await openPage();
    await openFile(page, hidden);
    await page.getByLabel('Passphrase of the protected message').fill(passphrase);
    await page.getByLabel('Passphrase of the protected message').press('Enter');
    await page.locator('#found-state').filter({ hasText: 'it opened' }).waitFor();
    assert.equal(await foundMessage(page), plaintext);
    await page.close();
});

// Three spaces sealed under "tango delta": no writer of ours seals a message of nothing but spaces, another may.
const sealedSpaces = 'HLPAbTIlifiFtOJFyCFATYpNAK-rvGoHNbFNajEcMsbIcPckiHoDD';

test('a protected message that opens to nothing but spaces is no message', async () => {
    const hidden = file('spaces.txt', Buffer.from(run(['add', '-m', sealedSpaces, file('plain.txt', harbour)]).stdout));
    const page = await openPage();
    await openFile(page, hidden);
    await page.getByLabel('Passphrase of the protected message').fill('tango delta');
    await page.getByLabel('Passphrase of the protected message').press('Enter');
    await page.locator('#found-state').filter({ hasText: 'does not appear to contain a hidden message' }).waitFor();
    assert.equal(await foundMessage(page), '');
    await page.close();
});

// Changes both gaps of one digit pair inside the message, so that the pair agrees on a wrong digit.
function damaged(text, pair) {
    let gap = 0;
    return text.replace(/(?<=[^ \n]) +(?=[^ \n])/g, (spaces) => {
        const index = gap++;
        return index === 2 * pair || index === 2 * pair + 1 ? ' '.repeat(spaces.length % 4 + 1) : spaces;
    });
}

// The room in bits that a message's block takes, as the tool counts it in a text that holds it.
function blockBits(hidden, passphraseFile) {
    const asked = passphraseFile === undefined ? [] : ['--passphrase-file', passphraseFile];
    return JSON.parse(run(['info', '--json', ...asked], hidden).stdout).messageBits;
}

// The shortest start of harbour.txt, in whole lines, with room for a block of the given bits: a message hidden there
// leaves no room for the check that would prove a repair, so its damage is refused.
function tightCover(bits) {
    const lines = harbour.split('\n');
    for (let count = 1; count <= lines.length; ++count) {
        const cover = `${lines.slice(0, count).join('\n')}\n`;
        if (Number.parseInt(run(['capacity'], cover).stdout, 10) >= bits)
            return cover;
    }
    throw new Error(`harbour.txt has no room for ${bits} bits`);
}

// A text whose message the tool finds damaged, and that no repair proves: the message in the shortest start of
// harbour.txt that holds it, with the first pair of its gaps whose change, both gaps alike, the tool finds corrupt.
function unrepairable(message, name) {
    const roomy = run(['add', '-m', message, file(`${name}-roomy.txt`, harbour)]).stdout;
    const hidden = run(['add', '-m', message], tightCover(blockBits(roomy))).stdout;
    for (let pair = 1; pair < 100; ++pair) {
        const where = file(`${name}-${pair}.txt`, damaged(hidden, pair));
        if (run(['view', where]).status === 4)
            return where;
    }
    throw new Error('no changed pair is found corrupt');
}

test('a damaged message is not shown as sound without the person\'s say', async () => {
    const broken = unrepairable('Meet at the harbour at 7', 'damaged');
    const page = await openPage();
    await openFile(page, broken);
    await page.locator('#found-state').filter({ hasText: 'badly corrupt' }).waitFor();
    assert.equal(await page.getByLabel('Message found in the text').inputValue(), '');
    await page.getByRole('button', { name: 'Show the damaged message anyway' }).click();
    assert.notEqual(await page.getByLabel('Message found in the text').inputValue(), '');
    await page.close();
});

test('a text cut short before the message\'s check is refused as damaged, and shown only when asked', async () => {
    const hidden = run(['add', '-m', 'Meet at the harbour at 7', file('plain-3.txt', harbour)]).stdout;
    const cut = file('cut-short.txt', hidden.split('\n').slice(0, 6).join('\n') + '\n');
    assert.equal(run(['view', cut]).status, 4);
    const page = await openPage();
    await openFile(page, cut);
    await page.locator('#found-state').filter({ hasText: 'the text ends before the message\'s check' }).waitFor();
    assert.equal(await page.getByLabel('Message found in the text').inputValue(), '');
    await page.getByRole('button', { name: 'Show the damaged message anyway' }).click();
    assert.notEqual(await page.getByLabel('Message found in the text').inputValue(), '');
    await page.close();
});

test('a file that is not a UTF-8 text is refused at the offset where the tool refuses it', async () => {
    const page = await openPage();
    for (const [name, content, said, toolSays] of [
        // Bad UTF-8 at 0, a NUL byte at 3: in one block the NUL byte is found first.
        ['utf16.txt', Buffer.from('\uFEFFHi', 'utf16le'), 'utf16.txt holds a NUL byte at byte offset 3: it is not a UTF-8 text.',
            'NUL byte at offset 3'],
        ['latin1.txt', Buffer.from('Meet at the caf\xE9 at 7', 'latin1'),
            'latin1.txt is not valid UTF-8: bad byte sequence at byte offset 15.', 'bad byte sequence at byte offset 15'],
    ]) {
        const where = file(name, content);
        const chooser = page.waitForEvent('filechooser');
        await page.getByRole('button', { name: 'Open a file…' }).click();
        await (await chooser).setFiles(where);
        await page.getByRole('status').filter({ hasText: said }).waitFor();
        assert.ok(run(['view', where]).stderr.includes(toolSays));
        assert.equal(await page.locator('#cover-about').innerText(), '');
    }
    await page.close();
});

test('the room figures are the tool\'s', async () => {
    const page = await openPage();
    const texts = [harbour, harbour.slice(0, 900), 'Too short', `${byteOrderMark}${harbour.replaceAll('\n', '\r\n')}`];
    for (const [index, text] of texts.entries()) {
        const where = file(`room-${index}.txt`, text);
        await openFile(page, where);
        const lines = run(['capacity', where]).stdout.trim().split('\n');
        await page.locator('#room').filter({ hasText: lines.join('; ') }).waitFor();
    }
    await page.close();
});

test('a file dropped on the text reads as one opened, its form named', async () => {
    const text = `${byteOrderMark}${harbour.replaceAll('\n', '\r\n')}`;
    const where = file('dropped.txt', text);
    const page = await openPage();
    const drop = await page.evaluateHandle((content) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([content], 'dropped.txt', { type: 'text/plain' }));
        return transfer;
    }, text);
    await page.dispatchEvent('#cover-section', 'dragover', { dataTransfer: drop });
    await page.dispatchEvent('#cover-section', 'drop', { dataTransfer: drop });
    await page.locator('#cover-about')
        .filter({ hasText: `dropped.txt: ${fs.statSync(where).size.toLocaleString('en')} bytes of UTF-8 with a byte-order mark, CR LF line breaks` })
        .waitFor();
    await page.locator('#room').filter({ hasText: run(['capacity', where]).stdout.trim().split('\n').join('; ') }).waitFor();
    await page.close();
});

test('a text of 16 MiB is read and written while the page goes on answering', async () => {
    const lines = harbour.split('\n');
    const parts = [];
    let size = 0;
    for (let index = 0; size < 16 * 1024 * 1024; ++index) {
        const line = `${lines[index % lines.length]} ${index}\n`;
        parts.push(line);
        size += Buffer.byteLength(line);
    }
    const big = file('big.txt', parts.join(''));
    const page = await openPage();
    await openFile(page, big);
    await page.getByLabel('Message', { exact: true }).pressSequentially('Long');
    await page.locator('#share').filter({ hasText: 'of the available space' }).waitFor();
    // Every value that the progress bar shows, as the page's own thread sets it.
    await page.locator('#progress').evaluate((bar) => {
        window.progressShown = [];
        new MutationObserver(() => window.progressShown.push(bar.value))
            .observe(bar, { attributes: true, attributeFilter: ['value'] });
    });
    await page.getByRole('button', { name: 'Hide the message' }).click();
    await page.getByLabel('Message', { exact: true }).press('End');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'message');
    await page.getByRole('status').filter({ hasText: 'The message is hidden.' }).waitFor({ timeout: 300000 });
    // The page showed the engine's progress while it worked: its own thread was free meanwhile.
    assert.ok((await page.evaluate(() => window.progressShown)).some((done) => done > 0 && done < 1));
    const saved = await saveResult(page, 'big-hidden.txt');
    assert.equal(fs.statSync(saved).size >= size, true);
    assert.deepEqual(run(['view', saved]), { status: 0, stdout: 'Long\n', stderr: '' });
    await page.close();
});

// Prose of at least size bytes, in lines of the harbour text, numbered.
function prose(size) {
    const lines = harbour.split('\n');
    const parts = [];
    let length = 0;
    for (let index = 0; length < size; ++index) {
        const line = `${lines[index % lines.length]} ${index}\n`;
        parts.push(line);
        length += Buffer.byteLength(line);
    }
    return parts.join('');
}

// Every task of the page's thread longer than 50 ms from here on, as the browser counts them.
async function watchLongTasks(page) {
    await page.evaluate(() => {
        window.longTasks = [];
        new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((entry) => entry.duration)))
            .observe({ type: 'longtask' });
    });
}

async function longestTask(page) {
    // A task still running ends before this answer, and the observer reports it first.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
    return Math.max(0, ...await page.evaluate(() => window.longTasks));
}

test('a long text is shown by its start and end and read in the worker, and the page\'s thread stays free', async (t) => {
    const page = await openPage();
    // The page's start, its engine ready, before any text.
    await page.locator('#room').filter({ hasText: 'bits' }).waitFor();
    t.diagnostic(`the page's start: tasks of ${(await page.evaluate(() => new Promise((resolve) => {
        new PerformanceObserver((list, observer) => {
            observer.disconnect();
            resolve(list.getEntries().map((entry) => entry.duration.toFixed(0)));
        }).observe({ type: 'longtask', buffered: true });
        setTimeout(() => resolve([]), 200);
    }))).join(' ') || 'none over 50'} ms`);
    const box = page.getByLabel(/^Text to hide a message in/);
    // The longest, at the page's limit, holds no message: the tool's gaps would take it over the limit.
    for (const [size, message] of [[1024 * 1024, 'Under the bridge'], [3 * 1024 * 1024, 'By the mill'], [64 * 1024 * 1024, '']]) {
        const text = prose(size).slice(0, size);
        const where = path.join(work, `long-${size}.txt`);
        if (message)
            assert.equal(run(['add', '-m', message, '-o', where, file('long.txt', text)]).status, 0);
        else
            fs.writeFileSync(where, text);
        await watchLongTasks(page);
        await openFile(page, where);
        // The reading of the text before may still show until this one's comes.
        await page.locator('#found-state').filter({ hasText: message ? 'A hidden message was found.' : 'does not appear' })
            .waitFor({ timeout: 120000 });
        assert.equal(await foundMessage(page), message);
        await page.getByLabel('Message', { exact: true }).fill('');
        await page.getByLabel('Message', { exact: true }).pressSequentially('Meet at 7');
        await page.locator('#share').filter({ hasText: 'of the available space' }).waitFor();
        const longest = await longestTask(page);
        t.diagnostic(`${size / 1024 / 1024} MiB: longest task of the page's thread ${longest.toFixed(0)} ms, ${
            (await page.evaluate(() => window.longTasks)).map((duration) => duration.toFixed(0)).join(' ')}`);
        // The box shows the start and the end, read-only, with the size.
        assert.equal(await box.evaluate((element) => element.readOnly), true);
        const shown = await box.inputValue();
        assert.ok(shown.startsWith(fs.readFileSync(where).subarray(0, 200).toString('utf8')));
        assert.ok(shown.includes(`${fs.statSync(where).size.toLocaleString('en')} bytes in all`));
        assert.ok(shown.length < 20000);
    }
    // The long text makes way for a new one.
    await page.getByRole('button', { name: 'Clear the text' }).click();
    assert.equal(await box.evaluate((element) => element.readOnly), false);
    assert.equal(await box.inputValue(), '');
    await page.locator('#cover-about').filter({ hasText: /^0 bytes of UTF-8$/ }).waitFor();
    await pasteCover(page, harbour);
    await page.close();
});

test('what was found in a text goes the moment another text takes its place, not when the new one is read', async () => {
    const page = await openPage();
    await pasteCover(page, harbour);
    await page.locator('#found-state').filter({ hasText: 'does not appear to contain a hidden message' }).waitFor();
    await hideMessage(page, 'Meet at the harbour at 7');
    // The click and the look in one task of the page: the worker has not answered yet.
    const stateAtClick = await page.evaluate(() => {
        document.getElementById('use-result').click();
        return document.getElementById('found-state').textContent;
    });
    assert.equal(stateAtClick, '');
    assert.equal(await foundMessage(page), 'Meet at the harbour at 7');
    await page.close();
});

test('Hide right after a paste hides in the text that the box shows', async () => {
    const page = await openPage();
    await pasteCover(page, harbour);
    await page.getByLabel('Message', { exact: true }).pressSequentially('Meet at 7');
    await page.locator('#share').filter({ hasText: 'of the available space' }).waitFor();
    const pasted = harbour.split('\n').reverse().join('\n');
    await page.getByLabel(/^Text to hide a message in/).selectText();
    await page.keyboard.insertText(pasted);
    await page.getByRole('button', { name: 'Hide the message' }).click();
    await page.getByRole('status').filter({ hasText: 'The message is hidden.' }).waitFor();
    const saved = await saveResult(page, 'pasted-hidden.txt');
    assert.deepEqual(run(['view', saved]), { status: 0, stdout: 'Meet at 7\n', stderr: '' });
    assert.equal(run(['remove', saved]).stdout, run(['remove', file('pasted.txt', pasted)]).stdout);
    await page.close();
});

// Whether the element, scrolled to the bottom of the window as focus or a search brings it in, is wholly in sight
// at points across it: no other element over it.
function uncovered(locator) {
    return locator.evaluate((element) => {
        window.scrollBy(0, element.getBoundingClientRect().bottom - window.innerHeight);
        const box = element.getBoundingClientRect();
        for (const x of [0.1, 0.5, 0.9]) {
            for (const y of [0.2, 0.5, 0.8]) {
                const top = document.elementFromPoint(box.left + box.width * x, box.top + box.height * y);
                if (!element.contains(top))
                    return false;
            }
        }
        return true;
    });
}

test('the status covers nothing, and says nothing out of date', async () => {
    const passphraseFile = file('status-passphrase', 'tango delta');
    const hidden = file('status-protected.txt',
        Buffer.from(run(['add', '-m', 'Meet at 7', '--passphrase-file', passphraseFile, file('plain.txt', harbour)]).stdout));
    for (const [name, viewport] of [['desktop', { width: 1280, height: 800 }], ['phone', { width: 390, height: 844 }]]) {
        const viewContext = await browser.newContext({ viewport, isMobile: name === 'phone' });
        const page = await openPage({ context: viewContext });
        await openFile(page, hidden);
        await page.getByRole('status').filter({ hasText: 'Opened status-protected.txt.' }).waitFor();
        const state = page.locator('#found-state').filter({ hasText: 'Give it to open the message.' });
        await state.waitFor();
        assert.equal(await uncovered(state), true);
        if (shots)
            await page.screenshot({ path: path.join(shots, `status-${name}-locked.png`) });
        // Focus from the keyboard scrolls no more than it must: the button comes in at the bottom.
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.getByLabel('Message', { exact: true }).fill('');
        await page.getByLabel(/^Protect the message/).uncheck();
        await page.getByLabel('Message', { exact: true }).pressSequentially('Hello');
        await page.getByRole('button', { name: 'Hide the message' }).focus();
        await page.getByRole('button', { name: 'Hide the message' }).press('Enter');
        await page.getByRole('status').filter({ hasText: 'The message is hidden.' }).waitFor();
        assert.equal(await uncovered(page.getByRole('button', { name: 'Hide the message' })), true);
        if (shots)
            await page.screenshot({ path: path.join(shots, `status-${name}-hidden.png`) });
        // A wrong passphrase: no word of the file's opening is left to say that all went well.
        await page.getByLabel('Passphrase of the protected message').fill('wrong');
        await page.getByRole('button', { name: 'Open the message' }).click();
        await page.locator('#found-state').filter({ hasText: 'The passphrase is wrong' }).waitFor();
        for (const status of await page.getByRole('status').all())
            assert.doesNotMatch(await status.innerText(), /Opened|hidden/);
        await viewContext.close();
    }
});

// Widens one gap inside the message, so that a pair of gaps disagrees.
function widened(text, gapIndex) {
    let gap = 0;
    return text.replace(/(?<=[^ \n]) +(?=[^ \n])/g, (spaces) => gap++ === gapIndex && spaces.length < 4 ? `${spaces} ` : spaces);
}

test('a repaired message is shown as written, with the words that the tool says of its repair', async () => {
    const hidden = run(['add', '-m', 'Meet at the harbour at 7', file('plain-5.txt', harbour)]).stdout;
    const where = file('repaired.txt', widened(hidden, 1));
    const viewed = run(['view', where]);
    assert.equal(viewed.status, 0, viewed.stderr);
    assert.equal(viewed.stdout, 'Meet at the harbour at 7\n');
    const toolSays = viewed.stderr.replace(/^hushlattice-cli: /, '').trim();
    assert.match(toolSays, /^The message was damaged and has been repaired: /);
    const page = await openPage();
    await openFile(page, where);
    await page.locator('#found-state').filter({ hasText: 'has been repaired' }).waitFor();
    assert.equal(await page.locator('#found-state').innerText(), toolSays);
    assert.equal(await foundMessage(page), 'Meet at the harbour at 7');
    assert.equal(await page.getByRole('button', { name: 'Show the damaged message anyway' }).isVisible(), false);
    await page.close();
});

// The first 40 gaps made four spaces wide: the message's start is lost past any repair, and its tag still stands.
function startLost(text) {
    let gap = 0;
    return text.replace(/(?<=[^ \n]) +(?=[^ \n])/g, (spaces) => gap++ < 40 ? '    ' : spaces);
}

test('a message lost before its check is damaged, as the tool says, with nothing to show even when asked', async () => {
    const hidden = run(['add', '-m', 'Meet at the harbour at 7', file('plain-6.txt', harbour)]).stdout;
    const where = file('lost.txt', startLost(hidden));
    const viewed = run(['view', where]);
    assert.equal(viewed.status, 4, viewed.stderr);
    const toolSays = viewed.stderr.replace(/^hushlattice-cli: /, '').trim();
    assert.match(toolSays, /its check was found in the text, but the message itself could not be read\.$/);
    const page = await openPage();
    await openFile(page, where);
    await page.locator('#found-state').filter({ hasText: 'could not be read' }).waitFor();
    const words = (text) => text.replace(/\s+/g, ' ');
    assert.equal(words(await page.locator('#found-state').innerText()), words(toolSays));
    assert.equal(await foundMessage(page), '');
    assert.equal(await page.getByRole('button', { name: 'Show the damaged message anyway' }).isVisible(), false);
    await page.close();
});

test('a damaged protected message is said to be damaged, as the tool says, not blamed on the passphrase', async () => {
    const passphraseFile = file('damage-passphrase', 'tango delta');
    const message = ['-m', 'Meet at the harbour at 7', '--passphrase-file', passphraseFile];
    const roomy = run(['add', ...message, file('plain-3.txt', harbour)]).stdout;
    const hidden = run(['add', ...message], tightCover(blockBits(roomy, passphraseFile))).stdout;
    let broken;
    let toolSays;
    for (let gapIndex = 20; !broken && gapIndex < 200; ++gapIndex) {
        const where = file(`damaged-protected-${gapIndex}.txt`, widened(hidden, gapIndex));
        const said = run(['view', '--passphrase-file', passphraseFile, where]).stderr.match(/the message is damaged \([^)]+\), so it did not open/);
        if (said) {
            broken = where;
            toolSays = said[0];
        }
    }
    assert.ok(broken, 'a widened gap is found to damage the message');
    const page = await openPage();
    await openFile(page, broken);
    await page.getByLabel('Passphrase of the protected message').fill('tango delta');
    await page.getByRole('button', { name: 'Open the message' }).click();
    await page.locator('#found-state').filter({ hasText: /damaged/ }).waitFor();
    const state = await page.locator('#found-state').innerText();
    assert.equal(state.toLowerCase(), `${toolSays}.`);
    assert.doesNotMatch(state, /passphrase is wrong/);
    await page.close();
});

test('focus goes to the message shown, after it opens and after a damaged one is shown anyway', async () => {
    const page = await openPage();
    const passphraseFile = file('focus-passphrase', 'tango delta');
    await openFile(page, file('focus-protected.txt',
        Buffer.from(run(['add', '-m', 'Meet at 7', '--passphrase-file', passphraseFile, file('plain.txt', harbour)]).stdout)));
    await page.getByLabel('Passphrase of the protected message').fill('tango delta');
    await page.getByRole('button', { name: 'Open the message' }).click();
    await page.locator('#found-state').filter({ hasText: 'it opened' }).waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'found');
    // The passphrase is not left in its box.
    assert.equal(await page.getByLabel('Passphrase of the protected message').inputValue(), '');
    await openFile(page, unrepairable('Meet at the harbour at 7', 'focus-damaged'));
    await page.getByRole('button', { name: 'Show the damaged message anyway' }).click();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'found');
    await page.close();
});

test('a UTF-16 text or one of another code is refused with the way to open it', async () => {
    const page = await openPage();
    for (const [name, content, said] of [
        ['utf16-bom.txt', Buffer.from('\uFEFFHi', 'utf16le'),
            'utf16-bom.txt holds a NUL byte at byte offset 3: it is not a UTF-8 text. It is UTF-16: save it as UTF-8 and open it again.'],
        ['utf16-plain.txt', Buffer.from('Hi there', 'utf16le'),
            'utf16-plain.txt holds a NUL byte at byte offset 1: it is not a UTF-8 text. If it is UTF-16, save it as UTF-8 and open it again.'],
        ['latin1-2.txt', Buffer.from('Meet at the caf\xE9 at 7', 'latin1'),
            'latin1-2.txt is not valid UTF-8: bad byte sequence at byte offset 15. Save it as UTF-8 and open it again.'],
    ]) {
        const chooser = page.waitForEvent('filechooser');
        await page.getByRole('button', { name: 'Open a file…' }).click();
        await (await chooser).setFiles(file(name, content));
        await page.getByRole('status').filter({ hasText: said }).waitFor();
    }
    await page.close();
});

test('an empty file leaves a typed text as it was, with a word', async () => {
    const page = await openPage();
    await pasteCover(page, harbour);
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Open a file…' }).click();
    await (await chooser).setFiles(file('empty.txt', ''));
    await page.getByRole('status').filter({ hasText: 'empty.txt is empty, so the text is left as it was.' }).waitFor();
    assert.equal(await page.getByLabel(/^Text to hide a message in/).inputValue(), harbour);
    assert.equal(await page.locator('#cover-about').innerText(), `${Buffer.byteLength(harbour).toLocaleString('en')} bytes of UTF-8, LF line breaks`);
    await page.close();
});

test('the message to hide starts from the one that the text holds, as in the windows', async () => {
    const page = await openPage();
    await openFile(page, file('old-message.txt', Buffer.from(run(['add', '-m', 'By the old mill', file('plain.txt', harbour)]).stdout)));
    await page.waitForFunction(() => document.getElementById('message').value !== '');
    assert.equal(await page.getByLabel('Message', { exact: true }).inputValue(), 'By the old mill');
    await page.close();
});

test('Hide runs once for one press, its passphrases cleared after it; Copy keeps what Save keeps; each result is named for what was done', async () => {
    const page = await openPage();
    await page.evaluate(() => {
        window.copied = [];
        navigator.clipboard.writeText = async (text) => { window.copied.push(text); };
    });
    await openFile(page, file('bom.txt', byteOrderMark + harbour));
    // Each call that the page asks of its worker.
    await page.evaluate(() => {
        window.calls = [];
        const post = Worker.prototype.postMessage;
        Worker.prototype.postMessage = function (message, ...rest) {
            window.calls.push(message.call);
            return post.call(this, message, ...rest);
        };
    });
    await page.getByLabel('Message', { exact: true }).pressSequentially('Meet at 7');
    await page.getByLabel(/^Protect the message/).check();
    await page.getByLabel('Passphrase', { exact: true }).fill('tango delta');
    await page.getByLabel('Passphrase again').fill('tango delta');
    await page.locator('#share').filter({ hasText: 'of the available space' }).waitFor();
    await page.getByRole('button', { name: 'Hide the message' }).evaluate((button) => {
        button.click();
        window.disabledWhileHiding = button.disabled;
        button.click();
    });
    await page.getByRole('status').filter({ hasText: 'The message is hidden.' }).waitFor();
    assert.equal(await page.evaluate(() => window.disabledWhileHiding), true);
    assert.deepEqual(await page.evaluate(() => window.calls.filter((call) => call === 'add')), ['add']);
    assert.equal(await page.getByLabel('Passphrase', { exact: true }).inputValue(), '');
    assert.equal(await page.getByLabel('Passphrase again').inputValue(), '');
    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Save as a file' }).click();
    assert.equal((await download).suggestedFilename(), 'bom-hidden.txt');
    const saved = await saveResult(page, 'bom-hidden.txt');
    await page.getByRole('button', { name: 'Copy' }).click();
    await page.getByRole('status').filter({ hasText: 'The text is copied, with its byte-order mark, as the saved file holds it.' }).waitFor();
    assert.equal(Buffer.from(await page.evaluate(() => window.copied[0]), 'utf8').equals(fs.readFileSync(saved)), true);
    await page.getByRole('button', { name: 'Remove the hidden message' }).click();
    await page.getByRole('status').filter({ hasText: 'single space' }).waitFor();
    const removed = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Save as a file' }).click();
    assert.equal((await removed).suggestedFilename(), 'bom-removed.txt');
    await page.close();
});

test('the page dates a message as the tool does, weekday and all', async () => {
    const hidden = file('dated.txt', Buffer.from(run(['add', '-m', 'By the old mill', file('plain.txt', harbour)]).stdout));
    const label = 'Time and date on which the message was created';
    const toolDate = run(['info', hidden]).stdout.split('\n').find((line) => line.includes(label)).split(label)[1].replace(/^[:\s]+/, '').trim();
    assert.match(toolDate, /day, /);
    const page = await openPage();
    await openFile(page, hidden);
    await page.locator('#info').filter({ hasText: label }).waitFor();
    assert.match(await page.locator('#info').innerText(), new RegExp(`${label}\\s+${toolDate}`));
    await page.close();
});

test('screenshots at a desktop\'s and a phone\'s width, light and dark', async () => {
    for (const [name, viewport, colorScheme] of [
        ['desktop', { width: 1280, height: 900 }, 'light'],
        ['phone', { width: 390, height: 844 }, 'light'],
        ['phone-dark', { width: 390, height: 844 }, 'dark'],
    ]) {
        const shotContext = await browser.newContext({ viewport, colorScheme, isMobile: name.startsWith('phone') });
        shotContext.on('request', (request) => requests.push(request.url()));
        const page = await openPage({ context: shotContext });
        await pasteCover(page, harbour);
        await hideMessage(page, 'Meet at the harbour at 7');
        await page.getByRole('button', { name: 'Use it as the text' }).click();
        assert.equal(await foundMessage(page), 'Meet at the harbour at 7');
        const where = path.join(shots, `page-${name}.png`);
        await page.screenshot({ path: where, fullPage: true });
        assert.ok(fs.statSync(where).size > 0);
        await shotContext.close();
    }
});

test('nothing left the page: every request stayed within the file and its own blobs', () => {
    assert.ok(requests.length > 0);
    assert.deepEqual(requests.filter((url) => !/^(file|blob|data):/.test(url)), []);
});

test('the page ran without an error, its Content-Security-Policy refusing nothing that it does', () => {
    assert.deepEqual(complaints, []);
});
