// How big the game's touch targets and texts come out on phones: for each screen size,
// the game is walked through its screens and dialogs, and every active button, switch,
// slider and text field of the top panel is measured from `dump` (canvas pixels, scaled
// by the canvas's fit into the page to CSS pixels). The text size is the smallest font
// the page draws on those screens, in CSS pixels (the canvas's font size over the
// device's pixel ratio).
//
//     node bench/web/targets.mjs SITE_DIR [--json OUT]
//
// Prints one row per screen size: targets under 48 CSS px on their short side, out of
// all, the smallest target, and the smallest text. These are the drawn rectangles; the
// hit areas a finger finds (grown to its size) are checked by tests/web/phonelayout.mjs.

import { writeFileSync } from 'node:fs';
import { canvasIn, launch, openGame, parseDump, PHONE_WALK as SCREENS, run, siteFromArgs, TARGET_KINDS, until } from '../../tests/web/harness.mjs';
import { startServer } from '../../web/serve.mjs';

const args = process.argv.slice(2);
const jsonAt = args.indexOf('--json');
const jsonOut = jsonAt >= 0 ? args.splice(jsonAt, 2)[1] : null;
const site = siteFromArgs();
const FINGER = 48;
const SIZES = [
    [320, 568],
    [360, 740],
    [412, 915],
    [768, 1024],
    [740, 360],
];

function watchText() {
    window.smallestText = Infinity;
    const hook = () => {
        const canvas = window.Module?.fortydaysCanvas;
        if (!canvas || canvas.watched) return;
        canvas.watched = true;
        const text = canvas.text.bind(canvas);
        canvas.text = (t, x, y, pixels, scale, color) => {
            if (t.trim()) window.smallestText = Math.min(window.smallestText, (pixels * scale) / window.devicePixelRatio);
            return text(t, x, y, pixels, scale, color);
        };
    };
    const timer = setInterval(() => {
        hook();
        if (window.Module?.fortydaysCanvas?.watched) clearInterval(timer);
    }, 1);
}

const server = await startServer({ root: site });
const rows = [];
for (const [width, height] of SIZES) {
    const { browser, close } = await launch();
    try {
        const page = await browser.newPage();
        await page.emulate({
            viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: width > height },
            userAgent: 'Mozilla/5.0 (Linux; Android 13; Mobile) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
        });
        page.log = [];
        await page.evaluateOnNewDocument(watchText);
        await openGame(page, `${server.url}?seed=1`);
        await until(page, 'expect-open PanelTitle');
        const box = await page.$eval('#canvas', (c) => {
            const r = c.getBoundingClientRect();
            return { width: r.width, height: r.height };
        });
        const { scale } = canvasIn(box);
        const screens = [];
        for (const [name, panel, open, closeScript] of SCREENS) {
            if (open) await run(page, open);
            await run(page, `expect-open ${panel}\nframes 2`);
            const targets = parseDump(await run(page, `dump ${panel}`)).filter(
                (n) => n.active && n.kinds.some((k) => TARGET_KINDS.includes(k)) && n.rect.width > 0 && n.rect.height > 0
            );
            const sides = targets.map((n) => Math.min(n.rect.width, n.rect.height) * scale);
            screens.push({ name, targets: sides.length, under: sides.filter((s) => s < FINGER).length, smallest: Math.min(...sides) });
            if (closeScript) await run(page, closeScript);
        }
        const smallestText = await page.evaluate(() => window.smallestText);
        const row = {
            size: `${width}×${height}`,
            canvasCss: `${box.width.toFixed(0)}×${box.height.toFixed(0)}`,
            targets: screens.reduce((a, s) => a + s.targets, 0),
            under48: screens.reduce((a, s) => a + s.under, 0),
            smallestTarget: Math.min(...screens.map((s) => s.smallest)),
            smallestText,
            screens,
        };
        rows.push(row);
        console.log(
            `${row.size} (canvas ${row.canvasCss} CSS px): ${row.under48} of ${row.targets} targets under ${FINGER} px, ` +
                `smallest ${row.smallestTarget.toFixed(1)} px; smallest text ${row.smallestText.toFixed(1)} px`
        );
    } finally {
        await close();
    }
}
await server.close();
if (jsonOut) writeFileSync(jsonOut, JSON.stringify(rows, null, 2));
