// The game on phones of three sizes and a tablet, upright, and a phone held sideways, in
// each of the game's languages: on every screen and dialog each control takes a finger (a
// press anywhere in the 48 CSS px square about its middle reaches it, the page's hit areas
// included), no text is drawn under 14 CSS px but a number squeezed into its box (a text
// whose layout gives it a smallest size), and that none under 12 px; every text fits its
// box all the while (the page's script driver checks after every line). A phone narrower
// than 360 px shows the same layout smaller: its rows, 96 canvas units apart, come out
// 43 px apart at 320 px, so there each control is held to a 40 px square, and its texts
// are only reported. The phone held sideways is asked to turn, legibly.
//
//     node tests/web/phonelayout.mjs SITE_DIR
//
// Prints one row per size and language: controls, those drawn under 48 px, those whose
// hit area is under 48 px, the smallest text and the smallest body text.

import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { canvasIn, fail, launch, main, openGame, parseDump, PHONE_WALK as SCREENS, run, TARGET_KINDS, until } from './harness.mjs';

const FINGER = 48;
const NARROW = 360;
const NARROW_FINGER = 40;
const READABLE = 14;
const SQUEEZED = 12;
// The languages a phone may be set to, one for each the game speaks.
const LANGUAGES = ['zh-CN', 'en-US', 'zh-TW'];
const UPRIGHT = [
    [320, 568],
    [360, 740],
    [412, 915],
    [768, 1024],
];
const SIDEWAYS = [740, 360];

function device(width, height) {
    return {
        viewport: { width, height, deviceScaleFactor: width >= 600 ? 2 : 3, isMobile: true, hasTouch: true, isLandscape: width > height },
        userAgent:
            'Mozilla/5.0 (Linux; Android 13; Mobile) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
    };
}

// The names of the objects whose text the layouts let shrink to fit its box (a
// `minFontSize`): only these may be drawn under the body text's floor.
function squeezableNames() {
    const root = join(dirname(fileURLToPath(import.meta.url)), '../../resources/UIPrefabs');
    const names = new Set();
    const walk = (folder) => {
        for (const entry of readdirSync(folder, { withFileTypes: true })) {
            const path = join(folder, entry.name);
            if (entry.isDirectory()) walk(path);
            else if (entry.name.endsWith('.xml')) {
                const objects = [];
                for (const tag of readFileSync(path, 'utf8').matchAll(/<(\/?)(\w+)([^>]*?)(\/?)>/g)) {
                    const [, closing, kind, attributes, empty] = tag;
                    if (kind === 'Object' && closing) objects.pop();
                    else if (kind === 'Object' && !empty) objects.push(attributes.match(/name="([^"]*)"/)?.[1]);
                    else if (/^(Rich)?Text$/.test(kind) && /minFontSize="[1-9]/.test(attributes)) names.add(objects.at(-1));
                }
            }
        }
    };
    walk(root);
    return names;
}

// Every text the page draws on the canvas, at its size on the screen: the smallest, and
// each one drawn under the body text's floor since the last look.
function watchText(readable) {
    window.smallestText = { size: Infinity, text: '' };
    window.smallTexts = new Map();
    const timer = setInterval(() => {
        const canvas = window.Module?.fortydaysCanvas;
        if (!canvas) return;
        clearInterval(timer);
        const text = canvas.text.bind(canvas);
        canvas.text = (t, x, y, pixels, scale, color) => {
            // The size it is set at: `scale` is a dialog's passing zoom as it opens.
            const size = pixels / window.devicePixelRatio;
            if (t.trim() && size < window.smallestText.size) window.smallestText = { size, text: t };
            if (t.trim() && size < readable - 0.05) window.smallTexts.set(t, Math.min(size, window.smallTexts.get(t) ?? Infinity));
            return text(t, x, y, pixels, scale, color);
        };
    }, 1);
}

// The texts drawn under the floor since the last look, each with the names of the objects
// on screen that show it.
async function smallTexts(page) {
    const drawn = await page.evaluate(() => {
        const found = [...window.smallTexts];
        window.smallTexts.clear();
        return found;
    });
    if (!drawn.length) return [];
    const nodes = parseDump(await run(page, 'dump')).filter((n) => n.active);
    // A dump line gives the source text, then what the language shows where it differs.
    const shown = (n) => (n.text ?? '').split('" shown="').at(-1).replace(/<[^>]*>/g, '');
    return drawn.map(([text, size]) => ({ text, size, names: nodes.filter((n) => shown(n).includes(text.trim())).map((n) => n.name) }));
}

// The controls of `panel` as its dump gives them, each with its path and the rectangles
// of the scroll views it sits in.
function controls(dump) {
    const stack = [];
    const out = [];
    for (const n of parseDump(dump)) {
        stack.length = n.depth;
        stack.push(n);
        if (!n.active || !n.kinds.some((k) => TARGET_KINDS.includes(k)) || n.rect.width <= 0 || n.rect.height <= 0) continue;
        out.push({
            ...n,
            path: stack.map((s) => s.name).join('/'),
            views: stack.slice(0, -1).filter((s) => s.kinds.includes('ScrollView')).map((s) => s.rect),
        });
    }
    return out;
}

const inside = (r, p) => p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;

async function upright(url, width, height, language, squeezable, problems) {
    const { browser, close } = await launch();
    try {
        const page = await browser.newPage();
        await page.emulate(device(width, height));
        page.log = [];
        // The language as a phone set to it has it.
        await page.evaluateOnNewDocument((list) => {
            Object.defineProperty(navigator, 'languages', { get: () => list });
            Object.defineProperty(navigator, 'language', { get: () => list[0] });
        }, [language]);
        await page.evaluateOnNewDocument(watchText, READABLE);
        await openGame(page, `${url}?seed=1`);
        await until(page, 'expect-open PanelTitle');
        const box = await page.$eval('#canvas', (c) => {
            const r = c.getBoundingClientRect();
            return { width: r.width, height: r.height };
        });
        if (await page.$eval('#rotate', (e) => getComputedStyle(e).display !== 'none'))
            problems.push(`${width}×${height}: the turn-the-phone notice shows on an upright screen`);
        const canvas = canvasIn(box);
        const screen = { x: 0, y: 0, width: canvas.width, height: canvas.height };
        const finger = width >= NARROW ? FINGER : NARROW_FINGER;
        const reach = (finger / 2 - 0.5) / canvas.scale;
        const where = `${width}×${height} ${language}`;
        const held = width >= NARROW;
        let smallestBody = Infinity;
        const row = { size: where, canvas: `${canvas.width}×${canvas.height.toFixed(0)}`, finger, controls: 0, drawnUnder: 0, hitUnder: 0 };
        for (const [name, panel, open, closing] of SCREENS) {
            if (open) await run(page, open);
            await run(page, `expect-open ${panel}\nframes 2`);
            const found = controls(await run(page, `dump ${panel}`)).filter((c) => {
                const middle = { x: c.rect.x + c.rect.width / 2, y: c.rect.y + c.rect.height / 2 };
                return inside(screen, middle) && c.views.every((v) => inside(v, middle));
            });
            // The middle and the square's four edges, where they are on the screen and in
            // the control's own scroll view (a row scrolled half out is reached by its rest).
            const probes = found.map((c) => {
                const m = { x: c.rect.x + c.rect.width / 2, y: c.rect.y + c.rect.height / 2 };
                return [m, { x: m.x - reach, y: m.y }, { x: m.x + reach, y: m.y }, { x: m.x, y: m.y - reach }, { x: m.x, y: m.y + reach }].filter(
                    (p) => inside(screen, p) && c.views.every((v) => inside(v, p))
                );
            });
            const lines = probes.flat().map((p) => `pick ${p.x.toFixed(2)} ${p.y.toFixed(2)}`);
            const picked = (await run(page, lines.join('\n'))).split('\n').filter(Boolean);
            let at = 0;
            found.forEach((c, i) => {
                const side = Math.min(c.rect.width, c.rect.height) * canvas.scale;
                ++row.controls;
                if (side < FINGER) ++row.drawnUnder;
                const missed = probes[i]
                    .map((probe) => ({ probe, got: picked[at++] }))
                    .filter(({ got }) => !(got === c.path || got.endsWith('/' + c.path) || got.includes(`/${c.path}/`) || got.startsWith(`${c.path}/`)));
                if (missed.length) {
                    ++row.hitUnder;
                    problems.push(
                        `${width}×${height} ${name}: ${c.path} (${side.toFixed(1)} px drawn) misses ${finger} px: ${missed.length} edges of its finger's square: ` +
                            missed.map(({ probe, got }) => `${probe.x.toFixed(0)},${probe.y.toFixed(0)} reaches ${got}`).join('; ')
                    );
                }
            });
            for (const small of await smallTexts(page)) {
                const squeezed = small.names.length > 0 && small.names.every((n) => squeezable.has(n));
                if (!squeezed) smallestBody = Math.min(smallestBody, small.size);
                if (!held) continue;
                if (small.size < SQUEEZED - 0.05)
                    problems.push(`${where} ${name}: "${small.text}" (${small.names.join(', ') || 'not in the dump'}) is drawn at ${small.size.toFixed(1)} px`);
                else if (!squeezed)
                    problems.push(`${where} ${name}: body text "${small.text}" (${small.names.join(', ') || 'not in the dump'}) is drawn at ${small.size.toFixed(1)} px`);
            }
            if (closing) await run(page, closing);
        }
        const smallest = await page.evaluate(() => window.smallestText);
        row.smallestText = smallest.size;
        row.smallestTextWhat = smallest.text;
        row.smallestBody = Math.min(smallestBody, smallest.size < READABLE ? Infinity : smallest.size);
        return row;
    } finally {
        await close();
    }
}

// Sideways the notice covers the screen, readable.
async function sideways(url, [width, height], problems) {
    const { browser, close } = await launch();
    try {
        const page = await browser.newPage();
        await page.emulate(device(width, height));
        page.log = [];
        await openGame(page, url);
        const notice = await page.$eval('#rotate', (e) => {
            const r = e.getBoundingClientRect();
            const sizes = [...e.querySelectorAll('p')].map((p) => parseFloat(getComputedStyle(p).fontSize));
            return { shown: getComputedStyle(e).display !== 'none', width: r.width, height: r.height, text: e.textContent, smallest: Math.min(...sizes) };
        });
        if (!notice.shown || notice.width < width || notice.height < height)
            problems.push(`${width}×${height}: no turn-the-phone notice over the screen (${JSON.stringify(notice)})`);
        if (!/竖|豎|upright/.test(notice.text)) problems.push(`${width}×${height}: the notice does not say to turn the phone: ${notice.text}`);
        if (notice.smallest < READABLE) problems.push(`${width}×${height}: the notice's text is ${notice.smallest} px`);
        return {
            size: `${width}×${height}`,
            canvas: 'turn notice',
            finger: FINGER,
            controls: 0,
            drawnUnder: 0,
            hitUnder: 0,
            smallestText: notice.smallest,
            smallestTextWhat: '',
            smallestBody: notice.smallest,
        };
    } finally {
        await close();
    }
}

await main('web.phonelayout', async ({ url }) => {
    const problems = [];
    const rows = [];
    const squeezable = squeezableNames();
    for (const language of LANGUAGES)
        for (const [width, height] of UPRIGHT) rows.push(await upright(url, width, height, language, squeezable, problems));
    rows.push(await sideways(url, SIDEWAYS, problems));
    for (const r of rows)
        console.log(
            `${r.size} (canvas ${r.canvas}): ${r.controls} controls, ${r.drawnUnder} drawn under ${FINGER} px, ` +
                `${r.hitUnder} with a hit area under ${r.finger} px; smallest text ${r.smallestText.toFixed(1)} px` +
                (r.smallestTextWhat ? ` ("${r.smallestTextWhat}")` : '') +
                `, smallest body text ${Number.isFinite(r.smallestBody) ? r.smallestBody.toFixed(1) : `≥ ${READABLE}`} px`
        );
    if (problems.length) fail(problems.join('\n'));
});
