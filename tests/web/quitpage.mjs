// A page cannot close itself, so the title's 退出 must not leave a frozen picture behind.
// Tapped with a finger, it ends the game (its data stored) and the page says that the game
// has ended and offers to start again; that button, tapped, brings the title back.
//
//     node tests/web/quitpage.mjs SITE_DIR

import { fail, launch, main, node, openGame, phonePage, run, tap, centre, until, waitReady } from './harness.mjs';

await main('web.quitpage', async ({ url, atExit }) => {
    const chromium = await launch();
    atExit(chromium.close);
    const page = await phonePage(chromium.browser);
    await openGame(page, url);
    await until(page, 'expect-open PanelTitle');
    await run(page, 'click PanelTitle/OptionsButton\nclick PanelConfig/Music_Toggle\nclick PanelConfig/CloseButton');
    await until(page, 'frames 1\nexpect-active PanelTitle/ExitButton');
    await tap(page, centre((await node(page, 'PanelTitle/ExitButton')).rect));
    await page
        .waitForFunction(() => {
            const ended = document.getElementById('ended');
            return ended && !ended.hidden && ended.textContent.includes('四十天已结束');
        }, { timeout: 10000 })
        .catch(() => fail('退出 left the page without a word that the game has ended'));
    const restart = await page.$('#restart');
    const box = await restart.boundingBox();
    if (!box || box.width < 48 || box.height < 48) fail(`the restart button is too small for a finger: ${JSON.stringify(box)}`);
    await Promise.all([
        page.waitForNavigation({ waitUntil: 'load', timeout: 20000 }).catch(() => fail('the restart button did not reload the page')),
        page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2),
    ]);
    await waitReady(page);
    await until(page, 'expect-open PanelTitle');
    // What was done before 退出 was stored on the way out.
    await run(page, 'click PanelTitle/OptionsButton\nexpect-inactive PanelConfig/Music_Toggle/On');
    const errors = page.log.filter((line) => line.startsWith('page error'));
    if (errors.length) fail(`the page threw:\n${errors.join('\n')}`);
});
