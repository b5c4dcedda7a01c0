// What the web tests share: the site served on 127.0.0.1, headless Chromium emulating a
// phone, the page's script driver, and touches at the places `dump` gives on the canvas.

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { startServer } from '../../web/serve.mjs';

export const CANVAS = { width: 720, height: 1280 };
// The tallest the canvas grows on a tall phone, over its width.
export const TALLEST = 2.4;

// The canvas the game lays out on inside a canvas element's box (CSS pixels): 720 wide,
// as tall as the box's shape within 1280..720×TALLEST, and its scale into the box.
export function canvasIn(box) {
    const height = Math.min(Math.max((CANVAS.width * box.height) / box.width, CANVAS.height), CANVAS.width * TALLEST);
    return { width: CANVAS.width, height, scale: Math.min(box.width / CANVAS.width, box.height / height) };
}

// A mid-range phone held upright: CSS size, pixel ratio, touch and a mobile browser's
// user agent, so the page takes its phone paths (no hover, coarse pointer, touch events).
export const PHONE = {
    viewport: { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
    userAgent:
        'Mozilla/5.0 (Linux; Android 13; Mobile) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
};

export function fail(message) {
    throw new Error(message);
}

export function siteFromArgs() {
    const site = process.env.FORTYDAYS_SITE || process.argv[2];
    if (!site) fail('usage: node TEST.mjs SITE_DIR (the folder web/build-site.mjs wrote)');
    return resolve(site);
}

export function serve(site) {
    return startServer({ root: site });
}

// A fresh profile each time unless one is given: no service worker, cache or IndexedDB
// of an earlier run leaks into a test.
export async function launch({ profile } = {}) {
    const ownProfile = !profile;
    profile ??= mkdtempSync(join(tmpdir(), 'fortydays-chromium-'));
    const args = [
        `--user-data-dir=${profile}`,
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--no-first-run',
        '--disable-quic',
        '--disable-features=Translate,MediaRouter',
        '--autoplay-policy=no-user-gesture-required',
    ];
    // Chromium's sandbox refuses to run as root; elsewhere it stays on.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args,
        protocolTimeout: 120000,
    });
    const close = async () => {
        await browser.close().catch(() => {});
        if (ownProfile) rmSync(profile, { recursive: true, force: true });
    };
    return { browser, profile, close };
}

// A page set up as the phone. Console lines and page errors are kept for the report of
// a failing test.
// The browser's languages are set as a phone's settings would set them: Simplified
// Chinese unless a test asks for others, so the game speaks as the native tests' does.
export async function phonePage(browserOrContext, { languages = ['zh-CN'] } = {}) {
    const page = await browserOrContext.newPage();
    await page.emulate(PHONE);
    await page.evaluateOnNewDocument((list) => {
        Object.defineProperty(navigator, 'languages', { get: () => list });
        Object.defineProperty(navigator, 'language', { get: () => list[0] });
    }, languages);
    page.log = [];
    page.on('console', (message) => page.log.push(`console.${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => page.log.push(`page error: ${error.message}`));
    return page;
}

// Loads the game and waits until its script driver answers.
export async function openGame(page, url, { timeout = 60000 } = {}) {
    await page.goto(url, { waitUntil: 'load', timeout });
    await waitReady(page, timeout);
}

export async function waitReady(page, timeout = 60000) {
    try {
        await page.waitForFunction(
            () => {
                const failed = document.getElementById('status')?.classList.contains('failed');
                if (failed) throw new Error(document.getElementById('status').textContent);
                return window.fortydays?.ready instanceof Promise;
            },
            { timeout, polling: 50 }
        );
        await page.evaluate(() => window.fortydays.ready);
    } catch (error) {
        fail(`the game did not start: ${error.message}\n${page.log.join('\n')}`);
    }
}

export async function script(page, text) {
    const result = await page.evaluate((t) => window.fortydays.script(t), text);
    if (!result || typeof result.status !== 'number' || typeof result.output !== 'string')
        fail(`window.fortydays.script gave ${JSON.stringify(result)}`);
    return result;
}

// Runs commands that must pass; the error names the output.
export async function run(page, text) {
    const result = await script(page, text);
    if (result.status !== 0) fail(`script failed (status ${result.status}):\n${text}\n--- output:\n${result.output}`);
    return result.output;
}

// Retries a check until it passes: real input reaches the game on its next frame.
export async function until(page, text, { timeout = 10000 } = {}) {
    const end = Date.now() + timeout;
    let last;
    while (Date.now() < end) {
        last = await script(page, text);
        if (last.status === 0) return last.output;
        await new Promise((done) => setTimeout(done, 50));
    }
    fail(`still failing after ${timeout} ms:\n${text}\n--- output:\n${last.output}`);
}

// The lines of `dump PATH`: "Name [on] Kinds text="..." value=V range=A..B @x,y WxH".
export function parseDump(output) {
    const nodes = [];
    for (const line of output.split('\n')) {
        const m = line.match(/^( *)(\S+) \[(on|off)\](.*) @(-?[\d.]+),(-?[\d.]+) ([\d.]+)x([\d.]+)$/);
        if (!m) continue;
        const [, indent, name, active, rest, x, y, w, h] = m;
        const text = rest.match(/ text="(.*)"/);
        const value = rest.match(/ value=(-?[\d.]+)/);
        const range = rest.match(/ range=(-?[\d.]+)\.\.(-?[\d.]+)/);
        nodes.push({
            depth: indent.length / 2,
            name,
            active: active === 'on',
            kinds: rest.replace(/ (text|value|range|isOn)=.*$/, '').trim().split(' ').filter(Boolean),
            text: text ? text[1] : null,
            value: value ? Number(value[1]) : null,
            range: range ? [Number(range[1]), Number(range[2])] : null,
            isOn: / isOn=true/.test(rest),
            rect: { x: Number(x), y: Number(y), width: Number(w), height: Number(h) },
        });
    }
    return nodes;
}

// The object a PATH names, as its own dump's first line gives it.
export async function node(page, path) {
    const nodes = parseDump(await run(page, `dump ${path}`));
    if (!nodes.length) fail(`dump ${path} printed no object`);
    return nodes[0];
}

// Canvas pixels to the page's CSS pixels: the canvas is drawn into the canvas element's
// box, letterboxed should that box be of a shape the canvas does not take.
export async function toPage(page, x, y) {
    const box = await page.$eval('#canvas', (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const canvas = canvasIn(box);
    return {
        x: box.left + (box.width - canvas.width * canvas.scale) / 2 + x * canvas.scale,
        y: box.top + (box.height - canvas.height * canvas.scale) / 2 + y * canvas.scale,
    };
}

export function centre(rect) {
    return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

export function nextFrame(page) {
    return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

// Touches sent as the phone's touch screen sends them, through the DevTools protocol.
async function touch(page, type, point) {
    page.cdp ??= await page.createCDPSession();
    await page.cdp.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: point ? [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [],
    });
}

export async function tap(page, canvasPoint) {
    const at = await toPage(page, canvasPoint.x, canvasPoint.y);
    await touch(page, 'touchStart', at);
    await nextFrame(page);
    await touch(page, 'touchEnd', null);
    await nextFrame(page);
}

export async function tapObject(page, path) {
    await tap(page, centre((await node(page, path)).rect));
}

// A finger put down at `from`, moved to `to` over a number of frames, and lifted.
export async function drag(page, from, to, steps = 12) {
    const start = await toPage(page, from.x, from.y);
    const end = await toPage(page, to.x, to.y);
    await touch(page, 'touchStart', start);
    await nextFrame(page);
    for (let i = 1; i <= steps; ++i) {
        const t = i / steps;
        await touch(page, 'touchMove', { x: start.x + (end.x - start.x) * t, y: start.y + (end.y - start.y) * t });
        await nextFrame(page);
    }
    await touch(page, 'touchEnd', null);
    await nextFrame(page);
}

// The database the engine keeps its folder in (fortydays.pre.js).
const STORE_DATABASE = '/data';

// Every file the origin keeps in IndexedDB, read without the game running: path -> bytes.
// The engine's storage holds files as records with a `contents` array of bytes.
// NOTE: the database is opened by its name, not found through indexedDB.databases():
// Chromium can leave that call unanswered for good once the origin's data has been
// cleared under an open connection (Storage.clearDataForOrigin), which hung the page call.
export async function readStore(page) {
    const files = await page.evaluate(async (names) => {
        const request = (r) => new Promise((done, failed) => ((r.onsuccess = () => done(r.result)), (r.onerror = () => failed(r.error))));
        // Never creates a database: one not there (site data cleared) would otherwise
        // come back empty, at version 1, under the game's own open.
        const open = (name) =>
            new Promise((done) => {
                const r = indexedDB.open(name);
                r.onupgradeneeded = () => r.transaction.abort();
                r.onsuccess = () => done(r.result);
                r.onerror = () => done(null);
            });
        const out = {};
        for (const name of names) {
            const db = await open(name);
            if (!db) continue;
            try {
                for (const storeName of db.objectStoreNames) {
                    const store = db.transaction(storeName, 'readonly').objectStore(storeName);
                    const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
                    keys.forEach((key, i) => {
                        const contents = values[i] && values[i].contents;
                        if (contents) {
                            let text = '';
                            // A stored view keeps its whole buffer; only its own bytes count.
                            const bytes = ArrayBuffer.isView(contents)
                                ? new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength)
                                : new Uint8Array(contents);
                            for (const byte of bytes) text += String.fromCharCode(byte);
                            out[String(key)] = btoa(text);
                        }
                    });
                }
            } finally {
                db.close();
            }
        }
        return out;
    }, [STORE_DATABASE]);
    return Object.fromEntries(Object.entries(files).map(([path, data]) => [path, Buffer.from(data, 'base64')]));
}

// The save's text as the origin's storage holds it ('' when there is none).
export async function savedText(page) {
    const store = await readStore(page);
    return store['/data/save.son'] ? store['/data/save.son'].toString('utf8') : '';
}

// The page opens the guide by itself in a first game once the day's reports are read:
// a test not about it steps past it as a player would, with 跳过.
export const SKIP_GUIDE = 'frames 1\nclick-if-open PanelGuide/CloseButton\n';

// From the title to the game-over card of a new game, by the test panel's last-day jump.
export const TO_GAME_OVER =
    'click PanelTitle/NewGameButton\nclick PanelStory/NewButton\nframes 1\n' +
    'click-if-open PanelConfirm/OKButton\n'.repeat(3) +
    SKIP_GUIDE +
    'key lctrl+t\nframes 1\nclick PanelTest/Content/#3\nclick PanelTest/CloseButton\n' +
    'click PanelMain/Station2\nclick-if-open PanelConfirm/OKButton\nexpect-open PanelOver\n';

// The page's writes so far have reached IndexedDB, or failed.
export async function settled(page) {
    await run(page, 'frames 1');
    await page.evaluate(() => window.fortydays.saved());
}

// Runs one test body with a server and a browser, reporting its failure and the page's
// console, and setting the exit status ctest reads.
export async function main(name, body) {
    const site = siteFromArgs();
    const server = await serve(site);
    const started = Date.now();
    const cleanups = [];
    try {
        await body({ site, server, url: server.url, atExit: (f) => cleanups.push(f) });
        console.log(`${name}: passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    } catch (error) {
        console.error(`${name}: FAILED\n${error.stack || error}`);
        process.exitCode = 1;
    } finally {
        for (const cleanup of cleanups.reverse()) await cleanup().catch(() => {});
        await server.close();
    }
}

// The kinds of control a finger presses, as `dump` names them.
export const TARGET_KINDS = ['Button', 'Toggle', 'Slider', 'InputField'];

// A walk through every screen and dialog a phone player meets, from the title to the
// game-over card: [screen, the panel measured, script that opens it, script that closes it].
export const PHONE_WALK = [
    ['title', 'PanelTitle', '', ''],
    ['settings on the title', 'PanelConfig', 'click PanelTitle/OptionsButton', 'key escape'],
    ['leaderboard', 'PanelRank', 'click PanelTitle/RankButton', 'key escape'],
    ['story', 'PanelStory', 'click PanelTitle/NewGameButton', ''],
    ['day report', 'PanelConfirm', 'click PanelStory/NewButton\nframes 1', 'click-if-open PanelConfirm/OKButton\n'.repeat(3) + SKIP_GUIDE],
    ['main screen', 'PanelMain', '', ''],
    ['trade', 'PanelTrade', 'click PanelMain/MarketContent/#0', 'key escape'],
    ['journal', 'PanelJournal', 'click PanelMain/Journal_Button', 'key escape'],
    ['bank', 'PanelMoney', 'click PanelMain/Bank_Button', 'key escape'],
    ['settings in a game', 'PanelConfig', 'click PanelMain/Config_Button', 'key escape'],
    ['game over', 'PanelOver', TO_GAME_OVER.split('\n').slice(3).join('\n'), ''],
];
