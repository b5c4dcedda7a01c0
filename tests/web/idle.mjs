// The page at rest and out of sight: while nothing changes the engine runs no frames at
// all (it draws on demand, as on the desktop), a touch brings frames back; the music the
// first touch started stops when the page is hidden (another tab in front) and goes on
// when it is shown again.
//
//     node tests/web/idle.mjs SITE_DIR

import { fail, launch, main, openGame, phonePage, tapObject, until } from './harness.mjs';

const REST_MS = 1500;

const stats = (page) => page.evaluate(() => window.fortydays.stats());

// The audio context's state, whether the page is hidden, and whether a looping voice
// (the music) is playing.
const sound = (page) =>
    page.evaluate(() => {
        const audio = window.Module.fortydaysAudio;
        const voices = Object.values(audio.voices);
        return {
            state: audio.ctx ? audio.ctx.state : 'none',
            hidden: document.hidden,
            music: voices.some((v) => v.node && v.loop),
        };
    });

async function waitSound(page, wanted, what) {
    const end = Date.now() + 10000;
    let last;
    while (Date.now() < end) {
        last = await sound(page);
        if (Object.entries(wanted).every(([k, v]) => last[k] === v)) return;
        await new Promise((done) => setTimeout(done, 50));
    }
    fail(`${what}: expected ${JSON.stringify(wanted)}, the page has ${JSON.stringify(last)}`);
}

// Frames the engine runs over a spell in which nothing happens.
async function framesAtRest(page) {
    // Whatever the last change asked for (a panel's opening, a delayed call) is done first.
    let before = await stats(page);
    for (let i = 0; i < 40; ++i) {
        await new Promise((done) => setTimeout(done, 100));
        const now = await stats(page);
        if (now.framesRun === before.framesRun) break;
        before = now;
    }
    await new Promise((done) => setTimeout(done, REST_MS));
    const after = await stats(page);
    return { run: after.framesRun - before.framesRun, drawn: after.framesDrawn - before.framesDrawn };
}

await main('web.idle', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    await openGame(page, `${url}?seed=1`);
    await until(page, 'expect-open PanelTitle');

    const titleRest = await framesAtRest(page);
    if (titleRest.run || titleRest.drawn)
        fail(`the title screen at rest ran ${titleRest.run} frames and drew ${titleRest.drawn} in ${REST_MS} ms`);

    // A touch is a change: frames come, and the first touch lets the music start.
    const beforeTap = await stats(page);
    await tapObject(page, 'PanelTitle/NewGameButton');
    await until(page, 'expect-open PanelStory');
    const afterTap = await stats(page);
    if (!(afterTap.framesRun > beforeTap.framesRun && afterTap.framesDrawn > beforeTap.framesDrawn))
        fail(`a tap ran no frames: ${JSON.stringify(beforeTap)} then ${JSON.stringify(afterTap)}`);
    const storyRest = await framesAtRest(page);
    if (storyRest.run) fail(`the story screen at rest ran ${storyRest.run} frames in ${REST_MS} ms`);

    await waitSound(page, { state: 'running', hidden: false, music: true }, 'after the first touch');
    // Another tab in front hides the game's page.
    const other = await browser.newPage();
    await other.bringToFront();
    await waitSound(page, { state: 'suspended', hidden: true }, 'with the page hidden');
    await page.bringToFront();
    await waitSound(page, { state: 'running', hidden: false, music: true }, 'with the page shown again');
    await other.close();
});
