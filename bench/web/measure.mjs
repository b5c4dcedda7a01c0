// The web build on a phone-sized headless Chromium, first visits (a fresh profile each
// run: no HTTP cache, no service worker, no compiled-code cache) and the repeat visits
// that follow them:
//
// - transfer: the bytes the local server sent (headers and bodies, gzip or brotli as the
//   browser asked) from navigation until the page has started and its service worker
//   has cached every file, i.e. the whole cost of a first visit;
// - first frame: navigation start to the first frame the engine draws, with the CPU
//   slowed 4x (DevTools' CPU throttling, as a mid-range phone), on two networks: the
//   local server as it is, and a slow 4G phone network (DevTools' network emulation:
//   1.6 Mbps down, 750 kbps up, 150 ms round trip). The frame is taken as drawn at the
//   first animation frame after the engine's first canvas text; the canvas is watched by
//   wrapping its drawing calls, so nothing of the engine's is used;
// - loading screen: navigation start to the page's first contentful paint (its own
//   loading screen: the title and the bar), on both networks;
// - repeat visit: the same browser opens the page again once the service worker holds
//   the offline copy, 4x CPU and the same network as the first visit (local, slow 4G):
//   navigation to the first frame and to the loading screen's paint;
// - idle CPU: the page's main-thread busy time (DevTools' TaskDuration) over an idle
//   spell on the title screen without throttling, and the canvas calls in that spell;
// - Lighthouse (tests/web/lighthouse-audit.mjs): its phone audit with its own simulated
//   throttling, a few times, for the performance score (the web suite holds the
//   accessibility and best-practice scores; they are noted here too).
//
// Each run also loads the peer (bench/web/peer/index.html: one canvas, one Chinese label,
// nothing else) the same way, the two taking turns, so the first frame has a floor to be
// read against that moves with the machine's load as the game's does.
//
//     node bench/web/measure.mjs SITE_DIR [RUNS] [--json OUT] [--readme bench/README.md]
//
// Prints one line per run and a summary with median and spread; --json writes them,
// --readme rewrites the web table between its markers in bench/README.md.

import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, phonePage, siteFromArgs, waitReady } from '../../tests/web/harness.mjs';
import { LIGHTHOUSE_VERSION, lighthouse, score } from '../../tests/web/lighthouse-audit.mjs';
import { compress, startServer } from '../../web/serve.mjs';

const args = process.argv.slice(2);
const jsonAt = args.indexOf('--json');
const jsonOut = jsonAt >= 0 ? args.splice(jsonAt, 2)[1] : null;
const readmeAt = args.indexOf('--readme');
const readme = readmeAt >= 0 ? args.splice(readmeAt, 2)[1] : null;
const site = siteFromArgs();
const runs = Number(args[1] || 5);
const IDLE_SECONDS = Number(process.env.FORTYDAYS_IDLE_SECONDS || 10);
const THROTTLE = 4;
// The goals: a first visit under 3 MB, the first frame within 1.5 s on a mid-range
// phone, and the same idle budget as the desktop's.
const TARGET_TRANSFER_MB = 3;
const TARGET_FIRST_FRAME_MS = 1500;
const TARGET_SLOW_FIRST_FRAME_MS = 2500;
const TARGET_LOADING_MS = 300;
const TARGET_REPEAT_MS = 300;
// DevTools' figures are bytes per second and milliseconds.
const NETWORKS = {
    local: null,
    slow4g: { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) | 0, uploadThroughput: (750e3 / 8) | 0 },
};
const TARGET_IDLE_CPU = 0.5;
const TARGET_LIGHTHOUSE = { performance: 95, accessibility: 95, 'best-practices': 100 };
const LIGHTHOUSE_RUNS = Number(process.env.FORTYDAYS_LIGHTHOUSE_RUNS || 3);

// Installed before any script of the page runs: notes the first canvas text and the
// animation frame after it, and counts drawing calls from then on.
function watchCanvas() {
    window.canvasCalls = 0;
    const proto = CanvasRenderingContext2D.prototype;
    for (const name of ['fillRect', 'fillText', 'strokeText', 'drawImage', 'fill', 'stroke', 'clearRect', 'putImageData']) {
        const original = proto[name];
        proto[name] = function (...a) {
            ++window.canvasCalls;
            if (name === 'fillText' && window.firstText === undefined) {
                window.firstText = performance.now();
                requestAnimationFrame(() => (window.firstFrame = performance.now()));
            }
            return original.apply(this, a);
        };
    }
}

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const summary = (xs) => ({ median: median(xs), min: Math.min(...xs), max: Math.max(...xs), runs: xs });

// One server for every run, its compressed bodies made before the first: a real server
// sends files compressed ahead of time, so compressing is not part of a visit.
const server = await startServer({ root: site });
for (const file of walkSite(site))
    for (const encoding of ['br', 'gzip'])
        await fetch(server.url + file, { headers: { 'Accept-Encoding': encoding } }).then((r) => r.arrayBuffer());

const peerServer = await startServer({ root: join(dirname(fileURLToPath(import.meta.url)), 'peer') });

// The peer's navigation to its first frame, measured as the game's is.
async function throttle(page, network) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
    if (NETWORKS[network]) {
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', NETWORKS[network]);
    }
    return cdp;
}

const paintedAt = (page) =>
    page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null);

async function peerRun(network) {
    const { browser, close } = await launch();
    try {
        const page = await phonePage(browser);
        await page.evaluateOnNewDocument(watchCanvas);
        await throttle(page, network);
        await page.goto(peerServer.url, { waitUntil: 'load', timeout: 120000 });
        await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 120000, polling: 50 });
        return await page.evaluate(() => window.firstFrame);
    } finally {
        await close();
    }
}

// The page opened again in the browser of a first visit once its service worker holds
// the offline copy, on the same network: navigation to the first frame, and to the
// loading screen's paint.
async function repeatVisit(browser, network) {
    const page = await phonePage(browser);
    await page.evaluateOnNewDocument(watchCanvas);
    await throttle(page, network);
    await page.goto(server.url, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 120000, polling: 50 });
    const firstFrame = await page.evaluate(() => window.firstFrame);
    const loading = await paintedAt(page);
    if (!(await page.evaluate(() => !!navigator.serviceWorker.controller)))
        throw new Error('the repeat visit was not served by the service worker');
    await waitReady(page, 120000);
    await page.close();
    return { firstFrame, loading };
}

// A first visit on the slow network, then a repeat visit from the offline copy.
async function slowRun() {
    const { browser, close } = await launch();
    try {
        const page = await phonePage(browser);
        await page.evaluateOnNewDocument(watchCanvas);
        await throttle(page, 'slow4g');
        await page.goto(server.url, { waitUntil: 'load', timeout: 120000 });
        await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 120000, polling: 50 });
        const firstFrame = await page.evaluate(() => window.firstFrame);
        const loading = await paintedAt(page);
        await waitReady(page, 120000);
        await page.waitForFunction(() => navigator.serviceWorker?.controller?.state === 'activated', { timeout: 120000 });
        await page.close();
        const repeat = await repeatVisit(browser, 'slow4g');
        return { firstFrame, loading, repeat: repeat.firstFrame, repeatLoading: repeat.loading };
    } finally {
        await close();
    }
}

async function oneRun() {
    server.sent.clear();
    const { browser, close } = await launch();
    try {
        const page = await phonePage(browser);
        await page.evaluateOnNewDocument(watchCanvas);
        const cdp = await throttle(page, 'local');
        await cdp.send('Performance.enable');
        await page.goto(server.url, { waitUntil: 'load', timeout: 120000 });
        await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 120000, polling: 50 });
        const firstFrame = await page.evaluate(() => window.firstFrame);
        const loading = await paintedAt(page);
        await waitReady(page, 120000);
        // The engine's own note of its first presented frame, beside the canvas watch.
        const engineFirstFrame = await page.evaluate(() => window.fortydays.firstFrame ?? null);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        await page.waitForFunction(() => navigator.serviceWorker?.controller?.state === 'activated', { timeout: 60000 });
        await new Promise((done) => setTimeout(done, 500));
        const transfer = Object.fromEntries(server.sent);

        // Idle: settled for a moment, then the busy time over the spell.
        await new Promise((done) => setTimeout(done, 2000));
        const busy = async () => {
            const { metrics } = await cdp.send('Performance.getMetrics');
            return metrics.find((m) => m.name === 'TaskDuration').value;
        };
        const calls0 = await page.evaluate(() => window.canvasCalls);
        const [t0, b0] = [performance.now(), await busy()];
        await new Promise((done) => setTimeout(done, IDLE_SECONDS * 1000));
        const [t1, b1] = [performance.now(), await busy()];
        const calls1 = await page.evaluate(() => window.canvasCalls);
        await page.close();
        const repeat = await repeatVisit(browser, 'local');
        return {
            repeatMs: repeat.firstFrame,
            repeatLoadingMs: repeat.loading,
            firstFrameMs: firstFrame,
            loadingMs: loading,
            engineFirstFrameMs: engineFirstFrame,
            transferBytes: Object.values(transfer).reduce((a, b) => a + b, 0),
            transfer,
            idleCpuPercent: ((b1 - b0) / ((t1 - t0) / 1000)) * 100,
            idleCanvasCalls: calls1 - calls0,
        };
    } finally {
        await close();
    }
}

function walkSite(dir, prefix = '') {
    const out = [];
    for (const name of readdirSync(dir)) {
        if (statSync(join(dir, name)).isDirectory()) out.push(...walkSite(join(dir, name), `${prefix}${name}/`));
        else out.push(prefix + name);
    }
    return out;
}

// What each file weighs on disk and compressed as a server would send it.
function sizes() {
    const out = {};
    for (const file of walkSite(site)) {
        const data = readFileSync(join(site, file));
        out[file] = { raw: data.length, gzip: compress(data, 'gzip').length, br: compress(data, 'br').length };
    }
    return out;
}

const loadBefore = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const results = [];
for (let i = 0; i < runs; ++i) {
    // Turns swapped run by run, so that neither always comes first.
    let r, peer, slow, slowPeer;
    if (i % 2) {
        peer = await peerRun('local');
        slowPeer = await peerRun('slow4g');
        r = await oneRun();
        slow = await slowRun();
    } else {
        r = await oneRun();
        slow = await slowRun();
        peer = await peerRun('local');
        slowPeer = await peerRun('slow4g');
    }
    r.peerFirstFrameMs = peer;
    r.slowFirstFrameMs = slow.firstFrame;
    r.slowLoadingMs = slow.loading;
    r.slowRepeatMs = slow.repeat;
    r.slowRepeatLoadingMs = slow.repeatLoading;
    r.slowPeerFirstFrameMs = slowPeer;
    results.push(r);
    console.log(
        `run ${i + 1}: first frame ${r.firstFrameMs.toFixed(0)} ms at ${THROTTLE}x (the engine's note: ${r.engineFirstFrameMs?.toFixed(0) ?? 'none'} ms; the peer ${peer.toFixed(0)} ms), ` +
            `repeat visit ${r.repeatMs.toFixed(0)} ms, slow 4G ${slow.firstFrame.toFixed(0)} ms (loading screen ${slow.loading?.toFixed(0)} ms, repeat visit ${slow.repeat.toFixed(0)} ms; the peer ${slowPeer.toFixed(0)} ms), transfer ${(r.transferBytes / 1e6).toFixed(3)} MB, ` +
            `idle CPU ${r.idleCpuPercent.toFixed(2)} % (${r.idleCanvasCalls} canvas calls in ${IDLE_SECONDS} s)`
    );
}
// Lighthouse after the timed runs, on the same server; it starts its own Chromium.
const audits = [];
for (let i = 0; i < LIGHTHOUSE_RUNS; ++i) {
    const lhr = await lighthouse(server.url, Object.keys(TARGET_LIGHTHOUSE));
    const scores = Object.fromEntries(Object.keys(TARGET_LIGHTHOUSE).map((c) => [c, score(lhr, c)]));
    const metrics = Object.fromEntries(
        ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index', 'cumulative-layout-shift'].map((id) => [id, lhr.audits[id]?.numericValue ?? null])
    );
    audits.push({ scores, metrics });
    console.log(`lighthouse ${i + 1}: ${JSON.stringify(scores)} ${JSON.stringify(metrics)}`);
}
const report = {
    site: basename(site),
    throttle: THROTTLE,
    idleSeconds: IDLE_SECONDS,
    firstFrameMs: summary(results.map((r) => r.firstFrameMs)),
    peerFirstFrameMs: summary(results.map((r) => r.peerFirstFrameMs)),
    // Run by run, so that a spell of load weighs on both sides of the ratio alike.
    firstFrameOverPeer: summary(results.map((r) => r.firstFrameMs / r.peerFirstFrameMs)),
    loadingMs: summary(results.map((r) => r.loadingMs)),
    slowFirstFrameMs: summary(results.map((r) => r.slowFirstFrameMs)),
    slowPeerFirstFrameMs: summary(results.map((r) => r.slowPeerFirstFrameMs)),
    slowFirstFrameOverPeer: summary(results.map((r) => r.slowFirstFrameMs / r.slowPeerFirstFrameMs)),
    slowLoadingMs: summary(results.map((r) => r.slowLoadingMs)),
    slowRepeatMs: summary(results.map((r) => r.slowRepeatMs)),
    slowRepeatLoadingMs: summary(results.map((r) => r.slowRepeatLoadingMs)),
    repeatMs: summary(results.map((r) => r.repeatMs)),
    repeatLoadingMs: summary(results.map((r) => r.repeatLoadingMs)),
    lighthouseVersion: LIGHTHOUSE_VERSION,
    lighthouse: Object.fromEntries(Object.keys(TARGET_LIGHTHOUSE).map((c) => [c, summary(audits.map((a) => a.scores[c]))])),
    lighthouseMetrics: Object.fromEntries(Object.keys(audits[0].metrics).map((m) => [m, summary(audits.map((a) => a.metrics[m]))])),
    engineFirstFrameMs: results.every((r) => typeof r.engineFirstFrameMs === 'number')
        ? summary(results.map((r) => r.engineFirstFrameMs))
        : null,
    transferBytes: summary(results.map((r) => r.transferBytes)),
    idleCpuPercent: summary(results.map((r) => r.idleCpuPercent)),
    idleCanvasCalls: summary(results.map((r) => r.idleCanvasCalls)),
    transferByFile: results[0].transfer,
    files: sizes(),
    chromium: (await (async () => {
        const { browser, close } = await launch();
        const version = await browser.version();
        await close();
        return version;
    })()),
};
const fmt = (s, digits, unit) => `median ${s.median.toFixed(digits)}${unit} (${s.min.toFixed(digits)}–${s.max.toFixed(digits)})`;
console.log(`first frame at ${THROTTLE}x: ${fmt(report.firstFrameMs, 0, ' ms')}; the peer ${fmt(report.peerFirstFrameMs, 0, ' ms')}; game / peer run by run ${fmt(report.firstFrameOverPeer, 2, '×')}`);
console.log(`slow 4G first frame: ${fmt(report.slowFirstFrameMs, 0, ' ms')}; the peer ${fmt(report.slowPeerFirstFrameMs, 0, ' ms')}; game / peer ${fmt(report.slowFirstFrameOverPeer, 2, '×')}`);
console.log(`loading screen painted: local ${fmt(report.loadingMs, 0, ' ms')}, slow 4G ${fmt(report.slowLoadingMs, 0, ' ms')}; repeat visit: local ${fmt(report.repeatMs, 0, ' ms')}, slow 4G ${fmt(report.slowRepeatMs, 0, ' ms')}`);
for (const [category, s] of Object.entries(report.lighthouse)) console.log(`lighthouse ${category}: ${fmt(s, 0, '')}`);
console.log(`transfer: ${fmt({ median: report.transferBytes.median / 1e6, min: report.transferBytes.min / 1e6, max: report.transferBytes.max / 1e6 }, 3, ' MB')}`);
console.log(`idle CPU: ${fmt(report.idleCpuPercent, 2, ' %')}, canvas calls while idle ${fmt(report.idleCanvasCalls, 0, '')}`);
await server.close();
await peerServer.close();
if (jsonOut) writeFileSync(jsonOut, JSON.stringify(report, null, 2));
if (readme) writeReadme(readme, report);

function writeReadme(path, r) {
    const BEGIN = '<!-- web:begin -->', END = '<!-- web:end -->';
    const text = readFileSync(path, 'utf8');
    if (!text.includes(BEGIN) || !text.includes(END)) throw new Error(`${path} lacks the ${BEGIN} / ${END} markers`);
    const mb = (b) => (b / 1e6).toFixed(2);
    const spread = (s, f) => `median **${f(s.median)}** (${f(s.min)}–${f(s.max)} over ${s.runs.length} runs)`;
    const status = (v, limit) => (v <= limit ? 'meets' : '**misses**');
    const byKind = {};
    for (const [file, bytes] of Object.entries(r.transferByFile)) {
        const kind = /^\/?(music|sounds)\//.test(file) ? 'audio (after the first frame)' : /\.wasm$/.test(file) ? 'wasm' : /\.data$/.test(file) ? 'data' : /fortydays\.js$/.test(file) ? 'engine script' : /\.png$/.test(file) ? 'icons' : 'page, manifest and service worker';
        byKind[kind] = (byKind[kind] || 0) + bytes;
    }
    const parts = Object.entries(byKind).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${(v / 1e3).toFixed(0)} kB`).join(', ');
    const raw = Object.values(r.files).reduce((a, f) => a + f.raw, 0);
    const rows = [
        ['Web: a first visit\'s transfer (everything the server sent until the game ran and its offline copy was stored)',
            `${spread(r.transferBytes, (v) => mb(v) + ' MB')}: ${parts}; ${mb(raw)} MB uncompressed on disk`,
            `< ${TARGET_TRANSFER_MB} MB`, status(r.transferBytes.median / 1e6, TARGET_TRANSFER_MB)],
        [`Web: navigation to the first drawn frame, CPU slowed ${r.throttle}×`,
            spread(r.firstFrameMs, (v) => v.toFixed(0) + ' ms') +
                `; the peer (a bare page drawing one label): ${spread(r.peerFirstFrameMs, (v) => v.toFixed(0) + ' ms')}, ` +
                `the game over the peer run by run ${spread(r.firstFrameOverPeer, (v) => v.toFixed(1) + '×')}` +
                (r.engineFirstFrameMs ? `; the engine's own note of its first frame: median ${r.engineFirstFrameMs.median.toFixed(0)} ms` : ''),
            `< ${TARGET_FIRST_FRAME_MS} ms`, status(r.firstFrameMs.median, TARGET_FIRST_FRAME_MS)],
        [`Web: the first frame of a first visit on slow 4G (1.6 Mbps down, 750 kbps up, 150 ms round trip), CPU slowed ${r.throttle}×`,
            spread(r.slowFirstFrameMs, (v) => v.toFixed(0) + ' ms') +
                `; the peer on the same network: ${spread(r.slowPeerFirstFrameMs, (v) => v.toFixed(0) + ' ms')}, the game over the peer run by run ${spread(r.slowFirstFrameOverPeer, (v) => v.toFixed(1) + '×')}`,
            `≤ ${TARGET_SLOW_FIRST_FRAME_MS} ms`, status(r.slowFirstFrameMs.median, TARGET_SLOW_FIRST_FRAME_MS)],
        ['Web: the page\'s loading screen (title and bar) painted, first visit on slow 4G',
            `${spread(r.slowLoadingMs, (v) => v.toFixed(0) + ' ms')}; on the local network ${spread(r.loadingMs, (v) => v.toFixed(0) + ' ms')}`,
            `≤ ${TARGET_LOADING_MS} ms`, status(r.slowLoadingMs.median, TARGET_LOADING_MS)],
        ['Web: a repeat visit\'s first frame, from the service worker\'s copy, CPU slowed 4×',
            `slow 4G ${spread(r.slowRepeatMs, (v) => v.toFixed(0) + ' ms')}; on the local network ${spread(r.repeatMs, (v) => v.toFixed(0) + ' ms')}; ` +
                `its loading screen painted at ${spread(r.slowRepeatLoadingMs, (v) => v.toFixed(0) + ' ms')} on slow 4G, ${spread(r.repeatLoadingMs, (v) => v.toFixed(0) + ' ms')} locally`,
            `≤ ${TARGET_REPEAT_MS} ms`, status(Math.max(r.slowRepeatMs.median, r.repeatMs.median), TARGET_REPEAT_MS)],
        ...Object.entries(r.lighthouse).map(([category, s]) => [
            `Web: Lighthouse ${r.lighthouseVersion} ${category}, phone audit with its own simulated slow 4G and 4× CPU`,
            spread(s, (v) => v.toFixed(0)) +
                (category === 'performance'
                    ? '; ' + Object.entries(r.lighthouseMetrics).map(([m, v]) => `${m.replace(/-/g, ' ')} ${m === 'cumulative-layout-shift' ? v.median.toFixed(3) : (v.median / 1000).toFixed(2) + ' s'}`).join(', ') + ' (medians)'
                    : ''),
            `≥ ${TARGET_LIGHTHOUSE[category]}`, s.median >= TARGET_LIGHTHOUSE[category] ? 'meets' : '**misses**']),
        [`Web: idle CPU of the page on its title screen over ${r.idleSeconds} s`,
            `${spread(r.idleCpuPercent, (v) => v.toFixed(2) + ' %')} of the main thread; canvas calls while idle: ${spread(r.idleCanvasCalls, (v) => v.toFixed(0))}`,
            `≤ ${TARGET_IDLE_CPU} %`, status(r.idleCpuPercent.median, TARGET_IDLE_CPU)],
    ];
    const lines = [
        `Measured ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC in headless ${r.chromium} emulating a 360×740 phone at 3× pixel ratio, ` +
            `first visits on fresh profiles and the repeat visits after them, served from 127.0.0.1 by \`web/serve.mjs\`; load average ${loadBefore} / ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')} (before / after); generated by \`bash bench/web/run.sh\`.`,
        '',
        '| Measure | Result | Target | Status |',
        '| --- | --- | --- | --- |',
        ...rows.map((row) => '| ' + row.map((c) => c.replace(/\|/g, '\\|')).join(' | ') + ' |'),
    ];
    const [head, rest] = text.split(BEGIN);
    writeFileSync(path, head + BEGIN + '\n' + lines.join('\n') + '\n' + END + rest.split(END)[1]);
}
