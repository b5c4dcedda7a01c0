// Two fingers zoom the page, and the button the first finger landed on is not pressed;
// one finger still plays and leaves the page at its size.

import { centre, fail, launch, main, node, openGame, phonePage, run, tapObject, toPage, until } from './harness.mjs';

async function touches(page, type, points) {
    page.cdp ??= await page.createCDPSession();
    await page.cdp.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 })),
    });
}

const frame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
const zoom = (page) => page.evaluate(() => window.visualViewport.scale);

await main('web.pinch', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    await openGame(page, `${url}?seed=1`);
    await until(page, 'expect-open PanelTitle');

    // The first finger on 新的开始, a second beside it, both spread apart.
    const start = centre((await node(page, 'PanelTitle/NewGameButton')).rect);
    const a = await toPage(page, start.x, start.y);
    const b = { x: a.x + 40, y: a.y + 60 };
    await touches(page, 'touchStart', [a]);
    await frame(page);
    await touches(page, 'touchStart', [a, b]);
    for (let i = 1; i <= 10; ++i) {
        await touches(page, 'touchMove', [
            { x: a.x - 6 * i, y: a.y - 9 * i },
            { x: b.x + 6 * i, y: b.y + 9 * i },
        ]);
        await frame(page);
    }
    await touches(page, 'touchEnd', []);
    await run(page, 'frames 10');
    const scale = await zoom(page);
    if (!(scale > 1.2)) fail(`a pinch left the page at ${scale}×`);
    await run(page, 'expect-open PanelTitle\nexpect-closed PanelStory');

    // Zoomed out again, one finger plays as before and zooms nothing.
    await page.cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });
    await tapObject(page, 'PanelTitle/NewGameButton');
    await until(page, 'expect-open PanelStory');
    if ((await zoom(page)) !== 1) fail(`a tap zoomed the page to ${await zoom(page)}×`);
});
