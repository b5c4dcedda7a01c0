// A save the browser does not keep is never shown as kept. In each case IndexedDB stops
// taking the game's writes while a game is played to its end (writes refused inside the
// page, or the site's data cleared with it open); the player must be told as on the desktop (the 存档失败 notice, the new row's badge 未保存, no 存档成功 in the
// console) or the write must still reach the browser, and once IndexedDB takes writes
// again the page's retries store the score without another move: a reload shows it.
//
//     node tests/web/failwrites.mjs SITE_DIR

import { TO_GAME_OVER, fail, launch, main, openGame, phonePage, run, savedText, script, until } from './harness.mjs';

const BADGE = 'PanelRank/Content/#0/New_Badge/Badge_Text';

// IndexedDB made to refuse writes inside the page, as a full disk or a used-up quota
// refuses them: at once (put throws) or when the transaction commits (it aborts).
// (Chromium's own quota, cut through DevTools, refuses only writes that grow the
// origin's storage, and a replaced save hardly does.)
const refuse = (how) => (page) =>
    page.evaluate((how) => {
        const original = IDBObjectStore.prototype.put;
        window.restoreWrites = () => (IDBObjectStore.prototype.put = original);
        IDBObjectStore.prototype.put = function (...args) {
            if (how === 'throw') throw new DOMException('the quota is used up', 'QuotaExceededError');
            const request = original.apply(this, args);
            this.transaction.abort();
            return request;
        };
    }, how);
const restore = (page) => page.evaluate(() => window.restoreWrites());

const CASES = [
    { name: 'put refused at once', told: true, start: refuse('throw'), end: restore },
    { name: 'transaction aborted', told: true, start: refuse('abort'), end: restore },
    {
        // The page's connection is closed under it; nothing is wrong with the next one,
        // and what was stored comes back without a move of the player's.
        name: 'site data cleared while open',
        told: false,
        async start(page) {
            const cdp = await page.createCDPSession();
            await cdp.send('Storage.clearDataForOrigin', { origin: new URL(page.url()).origin, storageTypes: 'indexeddb' });
            const end = Date.now() + 10000;
            while (!(await savedText(page)).includes('CloseSound')) {
                if (Date.now() > end) fail('the save cleared under the page was not stored again');
                await new Promise((done) => setTimeout(done, 100));
            }
        },
        async end() {},
    },
];

async function noticeShown(page, text, where) {
    const end = Date.now() + 15000;
    for (;;) {
        const { output } = await script(page, 'frames 1\ndump PanelFlyText');
        if (text.test(output)) return;
        if (Date.now() > end) fail(`${where}: the notice "${text}" was not shown:\n${output}\n${page.log.join('\n')}`);
        await new Promise((done) => setTimeout(done, 100));
    }
}

async function trial(url, c) {
    const chromium = await launch();
    try {
        const page = await phonePage(chromium.browser);
        await openGame(page, url);
        await until(page, 'expect-open PanelTitle');
        // Something stored before the fault, which must not be lost with it.
        await run(page, 'click PanelTitle/OptionsButton\nclick PanelConfig/Sound_Toggle\nclick PanelConfig/CloseButton');
        await until(page, 'frames 1\nexpect-active PanelTitle/NewGameButton');
        await page.evaluate(() => window.fortydays.saved());
        if (!(await savedText(page)).includes('CloseSound')) fail(`${c.name}: the first write was not stored`);

        await c.start(page);
        const logged = page.log.length;
        await run(page, `${TO_GAME_OVER}type PanelOver/Name_Input 乙\nclick PanelOver/OKButton\n`);
        if (c.told) {
            await until(page, `frames 1\nexpect-text ${BADGE} 未保存`, { timeout: 15000 });
            // Named as the desktop names it: what the failed writes left unsaved, the score first.
            await noticeShown(page, /存档失败，成绩\S*没有保存/, c.name);
            const since = page.log.slice(logged);
            if (since.some((line) => line.includes('存档成功'))) fail(`${c.name}: 存档成功 logged for a write the browser refused:\n${since.join('\n')}`);
            if (!since.some((line) => line.includes('存档失败'))) fail(`${c.name}: the failure was not logged:\n${since.join('\n')}`);
        }
        await c.end(page);
        // No move of the player's: the page tries again by itself.
        await until(page, `frames 1\nexpect-text ${BADGE} 本局`, { timeout: 30000 });
        const text = await savedText(page);
        if (!text.includes('乙') || !text.includes('CloseSound')) fail(`${c.name}: the store lacks the score or the earlier switch:\n${text}`);

        await page.reload({ waitUntil: 'load' });
        await until(page, 'expect-open PanelTitle', { timeout: 30000 });
        await run(page, 'click PanelTitle/RankButton\nexpect-text PanelRank/Content/#0/Name_Text 1.乙');
        await run(page, 'click PanelRank/CloseButton\nclick PanelTitle/OptionsButton\nexpect-inactive PanelConfig/Sound_Toggle/On');
    } finally {
        await chromium.close();
    }
}

await main('web.failwrites', async ({ url }) => {
    for (const c of CASES) await trial(url, c);
});
