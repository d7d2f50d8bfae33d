// Pastes texts into a rich-text box of the system's Chromium and reads them out again, as a text goes through a
// web mail composer: the text on the clipboard as text/plain, a real Ctrl+V into a contenteditable element, then
// three readings of what the box holds: Ctrl+A and Ctrl+C and the clipboard's text/plain (what a person copies),
// the selection's toString() and the box's innerText (what a page's script takes). Every file of IN_FOLDER is
// pasted, one after another in one browser, and its readings are written under the same name into
// OUT_FOLDER/copied, OUT_FOLDER/selection and OUT_FOLDER/innerText.
// Usage: node bench/transit_paste.mjs IN_FOLDER OUT_FOLDER   (CHROMIUM names the browser, /usr/bin/chromium else)
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

// playwright-core is the page tests' package, installed under web/ (npm ci --prefix web).
const { chromium } = createRequire(new URL('../web/package.json', import.meta.url))('playwright-core');

const [inFolder, outFolder] = process.argv.slice(2);
if (!inFolder || !outFolder) {
    console.error('usage: node transit_paste.mjs IN_FOLDER OUT_FOLDER');
    process.exit(2);
}
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
// The clipboard is there only for a page of a secure origin; this one is answered here and never fetched.
const origin = 'https://composer.test/';

for (const reading of ['copied', 'selection', 'innerText'])
    fs.mkdirSync(path.join(outFolder, reading), { recursive: true });
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
try {
    console.log(`Chromium ${browser.version()}: a real Ctrl+V of the clipboard's text/plain into a contenteditable`);
    const context = await browser.newContext();
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
    const page = await context.newPage();
    await page.route('**/*', (route) =>
        route.fulfill({ contentType: 'text/html', body: '<!doctype html><div id="box" contenteditable></div>' }),
    );
    await page.goto(origin);
    const box = page.locator('#box');
    for (const name of fs.readdirSync(inFolder).sort()) {
        const text = fs.readFileSync(path.join(inFolder, name), 'utf8');
        await box.evaluate((element) => element.replaceChildren());
        await page.evaluate((written) => navigator.clipboard.writeText(written), text);
        await box.focus();
        await page.keyboard.press('Control+V');
        const innerText = await box.evaluate((element) => element.innerText);
        if (innerText.trim() === '') throw new Error(`the paste of ${name} left the box empty`);
        await page.keyboard.press('Control+A');
        const selection = await page.evaluate(() => getSelection().toString());
        // An empty clipboard first, since a copy that does not happen leaves what was there.
        await page.evaluate(() => navigator.clipboard.writeText(''));
        await page.keyboard.press('Control+C');
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        if (copied === '') throw new Error(`the copy of ${name} left the clipboard empty`);
        for (const [reading, read] of Object.entries({ copied, selection, innerText }))
            fs.writeFileSync(path.join(outFolder, reading, name), read);
    }
} finally {
    await browser.close();
}
