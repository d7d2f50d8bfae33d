// Takes the picture of hushlattice.html that the README shows: the page in the system's Chromium, with a text
// opened from a file and the message hidden in it read, its information below.
// Usage: node scripts/screenshot-page.mjs PAGE COVER MESSAGE OUT.png   (after `npm ci --prefix web`)
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [pageFile, coverFile, message, out] = process.argv.slice(2);
if (!out) {
    console.error('usage: node scripts/screenshot-page.mjs PAGE COVER MESSAGE OUT.png');
    process.exit(2);
}
const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(path.join(source, 'web/package.json'))('playwright-core');

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hushlattice-screenshot-'));
try {
    const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 960, height: 1000 },
        colorScheme: 'light' });

    // First the page writes the text with the message in it, saved as a file, as a sender would.
    const writer = await context.newPage();
    await writer.goto(pathToFileURL(path.resolve(pageFile)).href);
    await writer.locator('#cover').fill(fs.readFileSync(coverFile, 'utf8'));
    await writer.locator('#room').filter({ hasText: 'bits' }).waitFor();
    await writer.locator('#message').fill(message);
    await writer.locator('#share').filter({ hasText: 'of the available space' }).waitFor();
    await writer.click('#hide');
    await writer.locator('#status').filter({ hasText: 'The message is hidden.' }).waitFor();
    const download = writer.waitForEvent('download');
    await writer.click('#save');
    const hidden = path.join(work, 'harbour-light.txt');
    await (await download).saveAs(hidden);
    await writer.close();

    // Then a fresh page opens that file, as the receiver would, and reads the message.
    const reader = await context.newPage();
    await reader.goto(pathToFileURL(path.resolve(pageFile)).href);
    const chooser = reader.waitForEvent('filechooser');
    await reader.click('#open');
    await (await chooser).setFiles(hidden);
    await reader.locator('#found-state').filter({ hasText: /./ }).waitFor();
    await reader.locator('#info').filter({ hasText: /./ }).waitFor();
    await reader.mouse.move(0, 0);
    const bottom = await reader.locator('#info').evaluate((info) => {
        const box = info.closest('section').getBoundingClientRect();
        return Math.ceil(box.bottom + window.scrollY + 12);
    });
    await reader.screenshot({ path: out, clip: { x: 0, y: 0, width: 960, height: bottom }, fullPage: true });
} finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
}
