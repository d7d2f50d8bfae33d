// Times opening a text of 1 MiB with a hidden message and reading it, in hushlattice.html in the system's Chromium
// against the tool's whole process (hushlattice-cli view): in the page, from the file input's change to the
// found message's state on the page, as the page's own clock counts it; for the tool, from its start to its exit.
// Usage: node bench/web/open-times.mjs build/web/hushlattice.html build/release/cli/hushlattice-cli
//        (after `npm ci --prefix web`)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = createRequire(path.join(source, 'web/package.json'))('playwright-core');
const harbour = fs.readFileSync(path.join(source, 'tests/cli/data/harbour.txt'), 'utf8');
const [pageFile, tool] = process.argv.slice(2).map((file) => path.resolve(file));
const kRounds = 7;

function prose(size) {
    const lines = harbour.split('\n');
    let text = '';
    for (let index = 0; text.length < size; ++index)
        text += `${lines[index % lines.length]} ${index}\n`;
    return text.slice(0, size);
}

const median = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hushlattice-bench-'));
const cover = path.join(work, 'cover.txt');
const hidden = path.join(work, 'hidden.txt');
fs.writeFileSync(cover, prose(1024 * 1024));
spawnSync(tool, ['add', '-m', 'Meet at the harbour at 7', '-o', hidden, cover]);

const toolTimes = [];
for (let round = 0; round < kRounds; ++round) {
    const started = process.hrtime.bigint();
    const viewed = spawnSync(tool, ['view', hidden]);
    toolTimes.push(Number(process.hrtime.bigint() - started) / 1e6);
    if (viewed.stdout.toString() !== 'Meet at the harbour at 7\n')
        throw new Error(`the tool did not read the message: ${viewed.stderr}`);
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const pageTimes = [];
for (let round = 0; round < kRounds; ++round) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(pageFile).href);
    await page.locator('#room').filter({ hasText: 'bits' }).waitFor();
    await page.evaluate(() => {
        window.opened = new Promise((resolve) => {
            let started = 0;
            document.getElementById('open-file').addEventListener('change', (event) => {
                started = event.timeStamp;
            }, { capture: true });
            const state = document.getElementById('found-state');
            new MutationObserver(() => {
                if (state.textContent === 'A hidden message was found.')
                    resolve(performance.now() - started);
            }).observe(state, { childList: true, characterData: true, subtree: true });
        });
    });
    const chooser = page.waitForEvent('filechooser');
    await page.click('#open');
    await (await chooser).setFiles(hidden);
    pageTimes.push(await page.evaluate(() => window.opened));
    if (await page.inputValue('#found') !== 'Meet at the harbour at 7')
        throw new Error('the page did not read the message');
    await page.close();
}
await browser.close();
fs.rmSync(work, { recursive: true, force: true });

const format = (times) => times.map((time) => `${time.toFixed(1)} ms`).join(', ');
console.log(`tool, view of 1 MiB, whole process: ${format(toolTimes)}; median ${median(toolTimes).toFixed(1)} ms`);
console.log(`page, open and read of 1 MiB: ${format(pageTimes)}; median ${median(pageTimes).toFixed(1)} ms`);
console.log(`ratio page / tool: ${(median(pageTimes) / median(toolTimes)).toFixed(1)}`);
