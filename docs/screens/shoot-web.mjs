// Retakes docs/screens/web-phone.png: the web build in headless Chromium as a 360x740
// phone at 3x pixel ratio, on the main screen of day 1 (--seed 1) after a purchase.
//
//     node docs/screens/shoot-web.mjs [SITE_DIR]     (default build/web/site; bash scripts/web.sh builds it)

import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, openGame, phonePage, run, serve, SKIP_GUIDE } from '../../tests/web/harness.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.argv[2] || join(root, 'build/web/site'));
const server = await serve(site);
const { browser, close } = await launch();
try {
    const page = await phonePage(browser);
    await openGame(page, `${server.url}?seed=1`);
    await run(
        page,
        [
            'frames 2',
            'click PanelTitle/NewGameButton',
            'click PanelStory/NewButton',
            'frames 1',
            'click PanelConfirm/OKButton',
            SKIP_GUIDE,
            'click PanelMain/MarketContent/#1',
            'slide PanelTrade/Num_Slider 12',
            'click PanelTrade/OKButton',
            'wait 3',
        ].join('\n')
    );
    // A real frame after the script's, as the phone would show it.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await page.screenshot({ path: join(root, 'docs/screens/web-phone.png') });
    console.log('docs/screens/web-phone.png');
} finally {
    await close();
    await server.close();
}
