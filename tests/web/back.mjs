// The phone's Back button while the game runs: each press goes back one step the way the
// player came (the topmost dialog closes, and with none open a game's screen goes to the
// title, the game kept), and the page stays (same document, the game still answering).
// Each press comes after a tap, as a player's would.
//
//     node tests/web/back.mjs SITE_DIR

import { TO_GAME_OVER, fail, launch, main, openGame, phonePage, run, SKIP_GUIDE, tapObject, until } from './harness.mjs';

// Back as the browser's own button gives it; the page must stay the same document.
async function back(page) {
    const before = await page.evaluate(() => (window.backMark ??= Math.random()));
    await page.evaluate(() => history.back());
    await new Promise((done) => setTimeout(done, 300));
    const after = await page.evaluate(() => window.backMark ?? null).catch(() => null);
    if (after !== before) fail(`Back left the page (${page.url()})\n${page.log.join('\n')}`);
}

// Taps, each followed by Back, and what must be open and closed after each Back. A step
// without a tap that opens something taps a text that does nothing: the press that a
// player's finger gives before it reaches for Back.
async function walk(page, where, steps) {
    for (const [tap, opens, afterBack] of steps) {
        await tapObject(page, tap);
        if (opens) await until(page, `expect-open ${opens}`).catch((error) => fail(`${where}: ${tap}: ${error.message}`));
        await back(page);
        await until(page, afterBack).catch((error) => fail(`${where}: Back after ${tap}: ${error.message}`));
    }
}

await main('web.back', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    // A page of the player's own before the game, as a Back from the game would reach.
    await page.goto('about:blank');
    await openGame(page, `${url}?seed=1`);
    await until(page, 'expect-open PanelTitle');

    await walk(page, 'the title', [
        ['PanelTitle/OptionsButton', 'PanelConfig', 'expect-closed PanelConfig\nexpect-open PanelTitle'],
        ['PanelTitle/RankButton', 'PanelRank', 'expect-closed PanelRank\nexpect-open PanelTitle'],
        ['PanelTitle/StatsButton', 'PanelStats', 'expect-closed PanelStats\nexpect-open PanelTitle'],
        ['PanelTitle/DailyButton', 'PanelBoard', 'expect-closed PanelBoard\nexpect-open PanelTitle'],
        ['PanelTitle/NewGameButton', 'PanelStory', 'expect-closed PanelStory\nexpect-open PanelTitle'],
    ]);

    // The game itself, started by script.
    await run(page, 'click PanelTitle/NewGameButton\nclick PanelStory/NewButton\nframes 1\n' + 'click-if-open PanelConfirm/OKButton\n'.repeat(3) + SKIP_GUIDE);
    await run(page, 'expect-open PanelMain\nexpect-closed PanelConfirm');
    // Two deep: the online switch opened from the settings goes back to the settings.
    await tapObject(page, 'PanelMain/Config_Button');
    await until(page, 'expect-open PanelConfig');
    await walk(page, 'the game', [
        ['PanelConfig/Online_Button', 'PanelOnline', 'expect-closed PanelOnline\nexpect-open PanelConfig'],
        ['PanelConfig/TitleText', null, 'expect-closed PanelConfig\nexpect-open PanelMain'],
        ['PanelMain/Journal_Button', 'PanelJournal', 'expect-closed PanelJournal\nexpect-open PanelMain'],
        ['PanelMain/Bank_Button', 'PanelMoney', 'expect-closed PanelMoney\nexpect-open PanelMain'],
        // The game's screen itself: to the title, which offers to continue the game.
        ['PanelMain/Day_Text', null, 'expect-closed PanelMain\nexpect-open PanelTitle\nexpect-active PanelTitle/ContinueButton'],
    ]);
    // On the title with nothing open there is nowhere further back in the game: twice, the
    // title and the page stay.
    for (let i = 0; i < 2; ++i) {
        await tapObject(page, 'PanelTitle/Background');
        await back(page);
        await run(page, 'expect-open PanelTitle');
    }
    // A question is a dialog too: Back on 新的开始's answers it as its close button does,
    // keeping the game.
    await walk(page, 'the title again', [
        ['PanelTitle/NewGameButton', 'PanelConfirm', 'expect-closed PanelConfirm\nexpect-open PanelTitle\nexpect-active PanelTitle/ContinueButton'],
    ]);

    // The game-over card has no way back (its score waits for a name): Back leaves it up.
    await run(page, 'click PanelTitle/NewGameButton\nclick PanelConfirm/OKButton\n' + TO_GAME_OVER.replace('click PanelTitle/NewGameButton\n', ''));
    await tapObject(page, 'PanelOver/Score_Text');
    await back(page);
    await run(page, 'frames 2\nexpect-open PanelOver');
});
