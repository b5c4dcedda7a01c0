// The phone's Back button while the game runs: it closes the topmost dialog, one per
// press, and the page stays (same document, the game still answering). Each press comes
// after a tap, as a player's would.
//
//     node tests/web/back.mjs SITE_DIR

import { fail, launch, main, openGame, phonePage, run, SKIP_GUIDE, tapObject, until } from './harness.mjs';

// Back as the browser's own button gives it; the page must stay the same document.
async function back(page) {
    const before = await page.evaluate(() => (window.backMark ??= Math.random()));
    await page.evaluate(() => history.back());
    await new Promise((done) => setTimeout(done, 300));
    const after = await page.evaluate(() => window.backMark ?? null).catch(() => null);
    if (after !== before) fail(`Back left the page (${page.url()})\n${page.log.join('\n')}`);
}

await main('web.back', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    // A page of the player's own before the game, as a Back from the game would reach.
    await page.goto('about:blank');
    await openGame(page, `${url}?seed=1`);
    await until(page, 'expect-open PanelTitle');

    const cases = [
        // [what, the tap that opens it, the dialog, what Back leaves open]
        ['the settings on the title', 'PanelTitle/OptionsButton', 'PanelConfig', 'PanelTitle'],
        ['the story before a new game', 'PanelTitle/NewGameButton', 'PanelStory', 'PanelTitle'],
        ['the settings in a game', 'PanelMain/Config_Button', 'PanelConfig', 'PanelMain'],
        ['the journal', 'PanelMain/Journal_Button', 'PanelJournal', 'PanelMain'],
    ];
    for (const [what, tap, dialog, behind] of cases) {
        // The game itself: started by script once the title's cases are done.
        if (behind === 'PanelMain' && !(await page.evaluate(() => window.inGame))) {
            await run(page, 'click PanelTitle/NewGameButton\nclick PanelStory/NewButton\nframes 1\n' + 'click-if-open PanelConfirm/OKButton\n'.repeat(3) + SKIP_GUIDE);
            await run(page, 'expect-open PanelMain\nexpect-closed PanelConfirm');
            await page.evaluate(() => (window.inGame = true));
        }
        await tapObject(page, tap);
        await until(page, `expect-open ${dialog}`);
        await back(page);
        await until(page, `expect-closed ${dialog}\nexpect-open ${behind}`).catch((error) =>
            fail(`Back on ${what}: ${error.message}`)
        );
    }
    // Back with nothing open over the main screen, twice (each after a tap): the game and
    // the page stay.
    for (let i = 0; i < 2; ++i) {
        await tapObject(page, 'PanelMain/Day_Text');
        await back(page);
    }
    await run(page, 'expect-open PanelMain');
});
