// A game in progress outlives the page on the phone. A game is played a few steps and its
// tab closed right after a step was stored; the game opened again in a new tab of the same
// browser offers 继续游戏 and shows the main screen it left; one more day, then the whole
// browser is killed, and the next start continues that day. Each screen, and the day after
// the last, must be what the same game shows when never interrupted, played on a profile
// of its own. The interrupted runs start with other seeds: what they show must come from
// the store.
//
//     node tests/web/resume.mjs SITE_DIR

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fail, launch, main, openGame, parseDump, phonePage, run, SKIP_GUIDE, until } from './harness.mjs';

// A day brings three reports at most.
const READ_REPORTS = 'click-if-open PanelConfirm/OKButton\n'.repeat(3);
const NEW_GAME = 'click PanelTitle/NewGameButton\nclick PanelStory/NewButton\nframes 1\n' + READ_REPORTS + SKIP_GUIDE;
// Five of the market's first good bought, two of them sold again.
const TRADE =
    'click PanelMain/MarketContent/#0\ntype PanelTrade/Num_Input 5\nclick PanelTrade/OKButton\n' +
    'click PanelMain/CargoContent/#0\ntype PanelTrade/Num_Input 2\nclick PanelTrade/OKButton\n' +
    'expect-text PanelMain/CargoContent/#0/Num_Text 3\n';
const travel = (station) => `click PanelMain/Station${station}\n${READ_REPORTS}`;
const CONTINUE = 'expect-active PanelTitle/ContinueButton\nclick PanelTitle/ContinueButton\nframes 1\nexpect-open PanelMain\n';

// The main screen's texts, without where they stand (that is the layout's, and may be
// mid-animation).
async function screen(page) {
    const output = await run(page, 'wait 2\ndump PanelMain');
    const lines = parseDump(output)
        .filter((n) => n.text !== null)
        .map((n) => `${'  '.repeat(n.depth)}${n.name} [${n.active ? 'on' : 'off'}] ${n.text}`);
    if (!lines.some((l) => l.includes('Day_Text'))) fail(`no main screen in:\n${output}`);
    return lines.join('\n');
}

// The page has handed every write to IndexedDB.
async function stored(page) {
    await run(page, 'frames 1');
    await page.evaluate(() => window.fortydays.saved());
}

function same(what, got, expected) {
    if (got !== expected) fail(`${what} differs from the game never interrupted:\n--- got\n${got}\n--- expected\n${expected}`);
}

await main('web.resume', async ({ url, atExit }) => {
    const whole = await launch();
    atExit(whole.close);
    const reference = await phonePage(whole.browser);
    await openGame(reference, `${url}?seed=1`);
    await until(reference, 'expect-open PanelTitle');
    await run(reference, NEW_GAME + TRADE + travel(2));
    const expected = [await screen(reference)];
    await run(reference, travel(3));
    expected.push(await screen(reference));
    await run(reference, travel(4));
    expected.push(await screen(reference));

    const profile = mkdtempSync(join(tmpdir(), 'fortydays-resume-profile-'));
    atExit(async () => rmSync(profile, { recursive: true, force: true }));
    let chromium = await launch({ profile });
    atExit(() => chromium.close());

    const first = await phonePage(chromium.browser);
    await openGame(first, `${url}?seed=1`);
    await until(first, 'expect-open PanelTitle');
    await run(first, 'expect-inactive PanelTitle/ContinueButton\n' + NEW_GAME + TRADE + travel(2));
    await stored(first);
    await first.close();

    const second = await phonePage(chromium.browser);
    await openGame(second, `${url}?seed=2`);
    await until(second, 'expect-open PanelTitle');
    await run(second, CONTINUE);
    same('the screen after closing the tab', await screen(second), expected[0]);
    await run(second, travel(3));
    same('the next day', await screen(second), expected[1]);
    await stored(second);
    chromium.browser.process().kill('SIGKILL');
    await chromium.browser.close().catch(() => {});

    chromium = await launch({ profile });
    const third = await phonePage(chromium.browser);
    await openGame(third, `${url}?seed=3`);
    await until(third, 'expect-open PanelTitle');
    await run(third, CONTINUE);
    same('the screen after killing the browser', await screen(third), expected[1]);
    await run(third, travel(4));
    same('the day after', await screen(third), expected[2]);
});
