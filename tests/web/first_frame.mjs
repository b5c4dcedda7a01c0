// The title as the page first shows it: on a fresh profile no game is kept and the test
// panel is off, so from the first frame on the canvas never shows the buttons for them,
// not even for one frame before the title's opening hides them.
//
//     node tests/web/first_frame.mjs SITE_DIR

import { fail, launch, main, openGame, phonePage, until } from './harness.mjs';

const HIDDEN = ['继续游戏', '测试面板'];

await main('web.first_frame', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    // Every run of text drawn on any canvas, from the page's first script on.
    await page.evaluateOnNewDocument(() => {
        window.textsDrawn = [];
        const fillText = CanvasRenderingContext2D.prototype.fillText;
        CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
            window.textsDrawn.push(String(text));
            return fillText.call(this, text, ...rest);
        };
    });
    await openGame(page, `${url}?seed=1`);
    await until(page, 'expect-open PanelTitle');
    const drawn = await page.evaluate(() => window.textsDrawn);
    if (!drawn.includes('新的开始')) fail(`the title was never drawn; drawn: ${JSON.stringify(drawn)}`);
    for (const text of HIDDEN)
        if (drawn.includes(text)) fail(`"${text}" was drawn before the title settled`);
});
