// Times hiding a message in hushlattice.html, in the system's Chromium: from the click on "Hide the message" to
// the page's word that it is hidden, for a text of 28,000 characters (pasted) and one of 16 MiB (opened).
// Usage: node bench/web/hide-times.mjs build/web/hushlattice.html   (after `npm ci --prefix web`)
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = createRequire(path.join(source, 'web/package.json'))('playwright-core');
const harbour = fs.readFileSync(path.join(source, 'tests/cli/data/harbour.txt'), 'utf8');

function prose(characters) {
    const lines = harbour.split('\n');
    let text = '';
    for (let index = 0; text.length < characters; ++index)
        text += `${lines[index % lines.length]} ${index}\n`;
    return text.slice(0, characters);
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hushlattice-bench-'));
for (const [name, text] of [['28,000 characters', prose(28000)], ['16 MiB', prose(16 * 1024 * 1024)]]) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.resolve(process.argv[2])).href);
    const where = path.join(work, 'cover.txt');
    fs.writeFileSync(where, text);
    const chooser = page.waitForEvent('filechooser');
    await page.click('#open');
    await (await chooser).setFiles(where);
    await page.locator('#room').filter({ hasText: 'bits' }).waitFor({ timeout: 600000 });
    await page.fill('#message', 'Meet at the harbour at 7');
    await page.locator('#share').filter({ hasText: 'of the available space' }).waitFor();
    const times = [];
    for (let round = 0; round < 3; ++round) {
        const started = performance.now();
        await page.click('#hide');
        await page.locator('#status').filter({ hasText: 'The message is hidden.' }).waitFor({ timeout: 600000 });
        times.push(performance.now() - started);
        await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    }
    console.log(`${name}: ${times.map((time) => `${time.toFixed(0)} ms`).join(', ')}`);
    await page.close();
}
await browser.close();
fs.rmSync(work, { recursive: true, force: true });
