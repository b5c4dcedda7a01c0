// One end-to-end script of tests/e2e played in the page through window.fortydays.script,
// held to what the native runner holds it to: status 0, or for a script with a line
// "# fails with: MESSAGE", status 1 with MESSAGE in the output. A script with a line
// "# then: FILE" has FILE played after a reload, on the save the first part left in the
// browser's storage. As natively, the guide opens by itself in a first game only for a
// script with a line "# guide: on"; the others play on a page that shows it on demand.
//
//     node tests/web/e2e.mjs SITE_DIR SCRIPT [LANGUAGES]
//
// LANGUAGES, comma-separated tags ("en-US"), are the browser's languages (zh-CN if none).

import { readFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fail, launch, main, openGame, phonePage, script } from './harness.mjs';

const file = process.argv[3];
if (!file) fail('usage: node tests/web/e2e.mjs SITE_DIR SCRIPT');

function directive(text, name) {
    const line = text.split('\n').find((l) => l.startsWith(`# ${name}: `));
    return line ? line.slice(name.length + 4).trim() : null;
}

async function play(page, path, expectedFailure) {
    const text = readFileSync(path, 'utf8');
    const { status, output } = await script(page, text);
    if (expectedFailure) {
        if (status !== 1 || !output.includes(expectedFailure))
            fail(`${basename(path)}: expected status 1 with '${expectedFailure}', got ${status}:\n${output}`);
    } else if (status !== 0) {
        fail(`${basename(path)}: status ${status}:\n${output}`);
    }
}

await main(`web.e2e.${basename(file, '.script')}`, async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const languages = process.argv[4] ? process.argv[4].split(',') : undefined;
    const page = await phonePage(browser, { languages });
    // The same replay as the native runner's --seed 1.
    const text = readFileSync(file, 'utf8');
    const address = `${url}?seed=1${directive(text, 'guide') === 'on' ? '' : '&guide=on-demand'}`;
    await openGame(page, address);
    await play(page, file, directive(text, 'fails with'));
    const then = directive(text, 'then');
    if (then) {
        // The reload comes once the save has reached the browser's storage, as a desktop
        // restart comes after the game has exited.
        await page.evaluate(() => window.fortydays.saved());
        await openGame(page, address);
        await play(page, join(dirname(file), then), null);
    }
});
