// The page's fit to the screen and the input a phone and a desktop give besides taps:
// the canvas drawn at the device's pixel ratio inside the screen, refitted when the phone
// turns sideways and back; a dialog dragged by its title bar with a finger; and on a
// desktop browser (no touch, a mouse) a click and a mouse drag doing the same.
//
//     node tests/web/gestures.mjs SITE_DIR

import { CANVAS, TALLEST, drag, fail, launch, main, node, openGame, phonePage, tapObject, toPage, until } from './harness.mjs';

// The canvas element's box on the page and its backing store.
const canvasBox = (page) =>
    page.$eval('#canvas', (canvas) => {
        const r = canvas.getBoundingClientRect();
        return {
            left: r.left,
            top: r.top,
            width: r.width,
            height: r.height,
            pixelWidth: canvas.width,
            pixelHeight: canvas.height,
            ratio: window.devicePixelRatio,
            viewWidth: window.innerWidth,
            viewHeight: window.innerHeight,
        };
    });

// The canvas fills the screen's width or height, no wider than 9:16 and no taller than the
// tallest canvas, inside it, and its backing
// store has a pixel for each device pixel (so nothing is scaled up and blurred).
async function checkFit(page, what) {
    const end = Date.now() + 5000;
    let box, problem;
    while (Date.now() < end) {
        box = await canvasBox(page);
        const fitsWidth = Math.abs(box.width - box.viewWidth) <= 1;
        const fitsHeight = Math.abs(box.height - box.viewHeight) <= 1;
        problem =
            !(fitsWidth || fitsHeight) ? 'fills neither the width nor the height of the screen'
            : box.width > box.viewWidth + 0.5 || box.height > box.viewHeight + 0.5 ? 'is larger than the screen'
            : box.width / box.height > CANVAS.width / CANVAS.height + 0.01 ? 'is wider than 9:16'
            : box.height / box.width > TALLEST + 0.01 ? `is taller than 1:${TALLEST}`
            : Math.abs(box.pixelWidth - box.width * box.ratio) > 2 || Math.abs(box.pixelHeight - box.height * box.ratio) > 2
              ? 'has a backing store not at the device pixel ratio'
            : null;
        if (!problem) return box;
        await new Promise((done) => setTimeout(done, 50));
    }
    fail(`${what}: the canvas ${problem}: ${JSON.stringify(box)}`);
}

// Drags PanelConfig's window by its title bar by (dx, dy) canvas pixels with `move`, and
// checks that the window followed.
async function dragWindow(page, move, dx, dy, what) {
    await until(page, 'expect-open PanelConfig');
    const before = (await node(page, 'PanelConfig/Window')).rect;
    const bar = (await node(page, 'PanelConfig/TitleBar')).rect;
    // The bar's left part: its middle is the title, its right end the close button.
    const from = { x: bar.x + 40, y: bar.y + bar.height / 2 };
    await move(from, { x: from.x + dx, y: from.y + dy });
    const after = (await node(page, 'PanelConfig/Window')).rect;
    // A few canvas pixels of slack: the first move past the drag threshold is where the
    // drag begins.
    const slack = 12;
    if (Math.abs(after.x - before.x - dx) > slack || Math.abs(after.y - before.y - dy) > slack)
        fail(`${what}: the window moved from ${before.x},${before.y} to ${after.x},${after.y}, not by ${dx},${dy}`);
}

async function mouseDrag(page, from, to, steps = 12) {
    const start = await toPage(page, from.x, from.y);
    const end = await toPage(page, to.x, to.y);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(end.x, end.y, { steps });
    await page.mouse.up();
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

await main('web.gestures', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);

    // The phone, upright, turned sideways and back.
    const page = await phonePage(browser);
    await openGame(page, `${url}?seed=1`);
    await until(page, 'expect-open PanelTitle');
    const upright = await checkFit(page, 'upright');
    if (upright.ratio !== 3) fail(`the phone's pixel ratio is ${upright.ratio}`);
    const viewport = page.viewport();
    await page.setViewport({ ...viewport, width: viewport.height, height: viewport.width, isLandscape: true });
    const sideways = await checkFit(page, 'sideways');
    if (!(sideways.height < upright.height)) fail(`turned sideways, the canvas stayed ${sideways.height} px high`);
    await page.setViewport(viewport);
    await checkFit(page, 'upright again');

    // A finger on the dialog's title bar; then the taps still land where dump says, so
    // the page's mapping followed the turn.
    await tapObject(page, 'PanelTitle/OptionsButton');
    await dragWindow(page, (from, to) => drag(page, from, to), -60, 180, 'by touch');
    await tapObject(page, 'PanelConfig/CloseButton');
    await until(page, 'expect-closed PanelConfig');
    await page.close();

    // A desktop browser: a wide window, no touch, the mouse.
    const desk = await browser.newPage();
    await desk.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
    desk.log = [];
    await openGame(desk, `${url}?seed=1`);
    await until(desk, 'expect-open PanelTitle');
    await checkFit(desk, 'on the desktop');
    const options = (await node(desk, 'PanelTitle/OptionsButton')).rect;
    const at = await toPage(desk, options.x + options.width / 2, options.y + options.height / 2);
    await desk.mouse.click(at.x, at.y);
    await dragWindow(desk, (from, to) => mouseDrag(desk, from, to), 80, -120, 'by mouse');
});
