// 分享 on the game-over card: the score's sentence goes to the phone's share sheet
// (navigator.share, called inside the tap that asked), to the clipboard where there is no
// sheet or the sheet refuses, nowhere when the player cancels the sheet; with neither the
// button is not offered. Each case plays a fresh browser profile to the card and taps 分享.
//
//     node tests/web/share.mjs SITE_DIR

import { TO_GAME_OVER, fail, launch, main, node, openGame, phonePage, run, tapObject, until } from './harness.mjs';

// [case, what the page has (share: resolves, or the name of the error it rejects with;
// clipboard: whether there is one), what must come of the tap]
const CASES = [
    ['a share sheet', { share: 'resolves', clipboard: true }, { shared: 1, copied: false }],
    ['a share sheet that refuses', { share: 'NotAllowedError', clipboard: true }, { shared: 1, copied: true }],
    ['a share sheet the player cancels', { share: 'AbortError', clipboard: true }, { shared: 1, copied: false }],
    ['only the clipboard', { share: null, clipboard: true }, { shared: 0, copied: true }],
    ['neither', { share: null, clipboard: false }, { offered: false }],
];
const MARK = '（剪贴板原有的字）';

// The sentence the card's own numbers make.
async function expectedText(page) {
    const score = (await node(page, 'PanelOver/Score_Text')).text;
    const place = /第 (\d+) 名/.exec((await node(page, 'PanelOver/Place_Text')).text);
    if (!/^-?\d+$/.test(score) || !place) fail(`the card shows no plain score and place: ${score} / ${place}`);
    return `我在《四十天》里得了 ${score} 分，能排排行榜第 ${place[1]} 名。`;
}

async function playCase(browser, url, [what, has, expect]) {
    const context = await browser.createBrowserContext();
    try {
        if (has.clipboard) await context.overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        const page = await phonePage(context);
        // The page's sheet and clipboard as the case has them, before the game looks.
        await page.evaluateOnNewDocument((has) => {
            window.shares = [];
            const share = has.share
                ? (data) => {
                      window.shares.push({ data, activated: navigator.userActivation.isActive });
                      if (has.share === 'resolves') return Promise.resolve();
                      return Promise.reject(new DOMException('no', has.share));
                  }
                : undefined;
            Object.defineProperty(navigator, 'share', { value: share, configurable: true });
            if (!has.clipboard) Object.defineProperty(navigator, 'clipboard', { value: undefined, configurable: true });
        }, has);
        await openGame(page, `${url}?seed=1`);
        await until(page, 'expect-open PanelTitle');
        await run(page, TO_GAME_OVER);
        if (expect.offered === false) {
            await run(page, 'expect-inactive PanelOver/Share_Button\nexpect-active PanelOver/OKButton');
            return;
        }
        const text = await expectedText(page);
        if (has.clipboard) await page.evaluate((mark) => navigator.clipboard.writeText(mark), MARK);
        await tapObject(page, 'PanelOver/Share_Button');
        await new Promise((done) => setTimeout(done, 300));
        const shares = await page.evaluate(() => window.shares);
        if (shares.length !== expect.shared) fail(`${what}: the share sheet was asked ${shares.length} times, not ${expect.shared}`);
        for (const { data, activated } of shares) {
            if (data.text !== text) fail(`${what}: shared ${JSON.stringify(data)}, not "${text}"`);
            if (!activated) fail(`${what}: the share sheet was asked outside the tap (a phone refuses that)`);
        }
        const clipboard = await page.evaluate(() => navigator.clipboard.readText());
        const want = expect.copied ? text : MARK;
        if (clipboard !== want) fail(`${what}: the clipboard holds "${clipboard}", not "${want}"`);
        // The card stays, for the name and OK.
        await run(page, 'expect-open PanelOver');
    } finally {
        await context.close();
    }
}

await main('web.share', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    for (const c of CASES) await playCase(browser, url, c);
});
