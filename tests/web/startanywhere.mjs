// The page starts in browsers that lack what the game stands on. Without WebAssembly it
// says why the game cannot run, instead of 加载中… for ever; without IndexedDB, or with
// one that refuses the page (private browsing), the game plays, keeps nothing, and says
// so at the top of the page and in the game's own notice at the first write.
//
//     node tests/web/startanywhere.mjs SITE_DIR

import { fail, launch, main, phonePage, run, script, until, waitReady } from './harness.mjs';

const CASES = [
    {
        name: 'no WebAssembly',
        before: () => delete globalThis.WebAssembly,
        status: 'WebAssembly',
    },
    {
        name: 'no IndexedDB',
        before: () => Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }),
        notice: '不会保存',
    },
    {
        name: 'IndexedDB refusing the page',
        before: () => {
            IDBFactory.prototype.open = function () {
                throw new DOMException('the browser keeps nothing for private windows', 'InvalidStateError');
            };
        },
        notice: '不会保存',
    },
];

await main('web.startanywhere', async ({ url }) => {
    for (const c of CASES) {
        const chromium = await launch();
        try {
            const page = await phonePage(chromium.browser);
            await page.evaluateOnNewDocument(c.before);
            await page.goto(url, { waitUntil: 'load' });
            const where = `${c.name}: `;
            if (c.status) {
                await page
                    .waitForFunction((text) => {
                        const status = document.getElementById('status');
                        return status.classList.contains('failed') && status.textContent.includes(text);
                    }, { timeout: 20000 }, c.status)
                    .catch(async () => fail(`${where}no readable message; the page shows "${await page.$eval('#status', (s) => s.textContent)}"`));
            } else {
                await waitReady(page);
                await until(page, 'expect-open PanelTitle');
                const notice = await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
                if (!notice.includes(c.notice)) fail(`${where}the page does not say that nothing is kept: "${notice}"`);
                await run(page, 'click PanelTitle/OptionsButton\nclick PanelConfig/Music_Toggle\nexpect-inactive PanelConfig/Music_Toggle/On');
                const end = Date.now() + 10000;
                for (;;) {
                    const { output } = await script(page, 'frames 1\ndump PanelFlyText');
                    if (output.includes('存档失败')) break;
                    if (Date.now() > end) fail(`${where}the game does not tell that its write was not kept:\n${output}`);
                }
                await run(page, 'click PanelConfig/CloseButton\nclick PanelTitle/NewGameButton\nclick PanelStory/NewButton\nframes 1\nexpect-open PanelMain');
            }
            const errors = page.log.filter((line) => line.startsWith('page error'));
            if (errors.length) fail(`${where}the page threw:\n${errors.join('\n')}`);
        } finally {
            await chromium.close();
        }
    }
});
