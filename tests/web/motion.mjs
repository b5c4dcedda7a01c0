// Less motion, as a phone's accessibility settings ask for it (prefers-reduced-motion):
// a dialog then cuts in instead of fading and growing, so opening one draws a frame or
// two where the fade draws one per display refresh for its length. The two settings are
// played side by side and their frame counts compared.
//
//     node tests/web/motion.mjs SITE_DIR

import { fail, launch, main, openGame, phonePage, tapObject, until } from './harness.mjs';

const settle = () => new Promise((done) => setTimeout(done, 1000));

// Frames drawn from a tap on 设置 until the page is still again.
async function framesForDialog(browser, url, motion) {
    const page = await phonePage(browser);
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: motion }]);
    await openGame(page, url);
    await until(page, 'expect-open PanelTitle');
    await settle();
    const before = await page.evaluate(() => window.fortydays.stats().framesDrawn);
    await tapObject(page, 'PanelTitle/OptionsButton');
    await until(page, 'expect-open PanelConfig');
    await settle();
    const after = await page.evaluate(() => window.fortydays.stats().framesDrawn);
    const loadingFade = await page.$eval('#loading', (e) => getComputedStyle(e).transitionDuration);
    await page.close();
    return { frames: after - before, loadingFade };
}

await main('web.motion', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const cuts = await framesForDialog(browser, url, 'reduce');
    const fades = await framesForDialog(browser, url, 'no-preference');
    if (cuts.frames > 3) fail(`with less motion asked for, opening the settings drew ${cuts.frames} frames (with motion: ${fades.frames})`);
    if (fades.frames < cuts.frames + 4) fail(`the dialog's fade drew ${fades.frames} frames, hardly more than the cut's ${cuts.frames}: the check shows nothing`);
    if (cuts.loadingFade !== '0s') fail(`with less motion asked for, the loading screen still fades (${cuts.loadingFade})`);
});
