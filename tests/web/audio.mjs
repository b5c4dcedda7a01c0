// The first visit on a slow phone network, and the sound on every phone:
//
// - on slow 4G (1.6 Mbps down, 150 ms round trip) the page's own loading screen, the
//   title and a bar, is up before the engine's script runs; its bar only moves forward
//   and ends full; once the first frame is drawn it goes and lets touches through;
// - the audio is not part of the first download: the package does not hold the bytes of
//   any track or sound, and the page asks for them only after the first frame; after a
//   tap the music plays, looping;
// - the settings' music and sound switches, tapped, silence the Web Audio voices (the
//   music's gain falls to 0 and comes back; no sound effect starts while sound is off);
// - a browser that says it plays no Ogg Vorbis gets the MP3 copies, music and sounds,
//   and they decode.
//
//     node tests/web/audio.mjs SITE_DIR

import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fail, launch, main, phonePage, tapObject, until, waitReady } from './harness.mjs';

const SLOW_4G = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) | 0, uploadThroughput: (750e3 / 8) | 0 };

// Notes what the loading screen shows when the page's HTML is parsed, and every value
// its bar takes.
function watchLoading() {
    window.loadingSeen = { progress: [] };
    document.addEventListener('DOMContentLoaded', () => {
        const title = document.querySelector('#loading h1');
        const box = title?.getBoundingClientRect();
        window.loadingSeen.title = title?.textContent ?? null;
        window.loadingSeen.titleShown = !!box && box.height > 0 && getComputedStyle(document.getElementById('loading')).opacity === '1';
        window.loadingSeen.engineRan = !!window.fortydays;
        const bar = document.getElementById('progress');
        const note = () => window.loadingSeen.progress.push(Number(bar.getAttribute('aria-valuenow')));
        note();
        new MutationObserver(note).observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
    });
}

// Claims that no Ogg Vorbis plays, as Safari does.
function noOgg() {
    const original = HTMLMediaElement.prototype.canPlayType;
    HTMLMediaElement.prototype.canPlayType = function (type) {
        return /ogg/i.test(type) ? '' : original.call(this, type);
    };
}

// Counts the voices the page starts, looping (music) or not (sound effects).
function countStarts() {
    const audio = window.Module.fortydaysAudio;
    const start = audio.start.bind(audio);
    window.starts = { loop: 0, shot: 0 };
    audio.start = (buffer, loop, muted, volume) => {
        ++window.starts[loop ? 'loop' : 'shot'];
        return start(buffer, loop, muted, volume);
    };
}

// The looping voice's state once it plays: its gain and the length of its track.
const music = (page) =>
    page.evaluate(() => {
        const voice = Object.values(window.Module.fortydaysAudio.voices).find((v) => v.node && v.loop);
        return voice ? { gain: voice.gain.gain.value, seconds: voice.node.buffer.duration } : null;
    });

async function waitMusic(page, what) {
    const end = Date.now() + 30000;
    for (;;) {
        const playing = await music(page);
        if (playing) return playing;
        if (Date.now() > end) fail(`${what}: no music plays\n${page.log.join('\n')}`);
        await new Promise((done) => setTimeout(done, 100));
    }
}

const requested = (page, pattern) =>
    page.evaluate(
        (source) => performance.getEntriesByType('resource').filter((e) => new RegExp(source).test(e.name)).map((e) => ({ name: e.name, start: e.startTime })),
        pattern
    );

await main('web.audio', async ({ site, url, atExit }) => {
    // The package holds none of a clip's bytes: a stretch from the middle of each is not
    // found in it.
    const data = readFileSync(join(site, 'fortydays.data'));
    for (const folder of ['music', 'sounds']) {
        const clips = readdirSync(join(site, folder));
        for (const extension of ['.ogg', '.mp3'])
            if (!clips.some((t) => t.endsWith(extension))) fail(`no ${extension} files in the site's ${folder}/: ${clips.join(', ')}`);
        for (const clip of clips) {
            const bytes = readFileSync(join(site, folder, clip));
            const middle = bytes.subarray(bytes.length >> 1, (bytes.length >> 1) + 256);
            if (data.includes(middle)) fail(`fortydays.data carries ${folder}/${clip}`);
        }
    }

    const chromium = await launch();
    atExit(chromium.close);

    // A first visit on the slow network.
    const page = await phonePage(chromium.browser);
    await page.evaluateOnNewDocument(watchLoading);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 60000 });
    await waitReady(page, 60000);
    const firstFrame = await page.evaluate(() => window.fortydays.firstFrame);
    await until(page, 'expect-open PanelTitle');
    const seen = await page.evaluate(() => window.loadingSeen);
    if (seen.title !== '四十天' || !seen.titleShown) fail(`the loading screen did not show the title when the page was parsed: ${JSON.stringify(seen)}`);
    if (seen.engineRan) fail('the engine ran before the loading screen was parsed: the screen shows nothing of a download');
    const progress = seen.progress;
    if (progress.some((v, i) => i && v < progress[i - 1])) fail(`the loading bar went back: ${progress.join(', ')}`);
    if (progress.at(-1) !== 100) fail(`the loading bar did not end full: ${progress.join(', ')}`);
    if (!progress.some((v) => v > progress[0] && v < 100)) fail(`the loading bar never moved between its start and its end: ${progress.join(', ')}`);
    const covered = await page.evaluate(() => {
        const c = document.getElementById('canvas').getBoundingClientRect();
        return document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2)?.id;
    });
    if (covered !== 'canvas') fail(`after the first frame a touch at the canvas's centre reaches #${covered}`);

    await tapObject(page, 'PanelTitle/OptionsButton');
    await until(page, 'expect-open PanelConfig');
    const playing = await waitMusic(page, 'the first visit');
    if (!(playing.seconds > 10) || !(playing.gain > 0)) fail(`the music plays oddly: ${JSON.stringify(playing)}`);
    const asked = await requested(page, '/(music|sounds)/');
    for (const folder of ['music', 'sounds'])
        if (!asked.some((r) => r.name.includes(`/${folder}/`))) fail(`nothing of ${folder}/ was requested: ${asked.map((r) => r.name).join(', ')}`);
    for (const r of asked)
        if (r.start < firstFrame) fail(`${r.name} was requested at ${r.start.toFixed(0)} ms, before the first frame at ${firstFrame.toFixed(0)} ms`);
    if (!asked.every((r) => r.name.endsWith('.ogg'))) fail(`a browser playing Ogg asked for ${asked.map((r) => r.name).join(', ')}`);
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // The switches, by real taps on the settings.
    await page.evaluate(countStarts);
    const shots = () => page.evaluate(() => window.starts.shot);
    const steps = [
        // [switch, music audible after, sound audible after]
        ['Music_Toggle', false, true],
        ['Sound_Toggle', false, false],
        ['Music_Toggle', true, false],
        ['Sound_Toggle', true, true],
    ];
    for (const [toggle, musicOn, soundOn] of steps) {
        const before = await shots();
        await tapObject(page, `PanelConfig/${toggle}`);
        await until(page, `expect-${musicOn ? 'active' : 'inactive'} PanelConfig/Music_Toggle/On\nexpect-${soundOn ? 'active' : 'inactive'} PanelConfig/Sound_Toggle/On`);
        const end = Date.now() + 5000;
        let gain;
        do {
            gain = (await music(page))?.gain;
            if (musicOn ? gain > 0 : gain === 0) break;
            await new Promise((done) => setTimeout(done, 50));
        } while (Date.now() < end);
        if (musicOn ? !(gain > 0) : gain !== 0) fail(`after tapping ${toggle} the music's gain is ${gain}, expected ${musicOn ? 'above 0' : '0'}`);
        // The switch's click is the one sound a tap makes; give its decode a moment.
        await new Promise((done) => setTimeout(done, 300));
        const started = (await shots()) - before;
        if (soundOn && started < 1) fail(`tapping ${toggle} with sound on started no sound effect`);
        if (!soundOn && started !== 0) fail(`tapping ${toggle} with sound off started ${started} sound effect(s)`);
    }

    // A browser without Ogg Vorbis.
    const safari = await phonePage(chromium.browser);
    await safari.evaluateOnNewDocument(noOgg);
    await safari.goto(url, { waitUntil: 'load', timeout: 60000 });
    await waitReady(safari, 60000);
    await until(safari, 'expect-open PanelTitle');
    await tapObject(safari, 'PanelTitle/OptionsButton');
    await until(safari, 'expect-open PanelConfig');
    const mp3 = await waitMusic(safari, 'without Ogg');
    if (!(mp3.seconds > 10)) fail(`the MP3 music is ${mp3.seconds} s long`);
    const mp3Asked = await requested(safari, '/(music|sounds)/');
    if (!mp3Asked.length || !mp3Asked.every((r) => r.name.endsWith('.mp3'))) fail(`without Ogg the page asked for ${mp3Asked.map((r) => r.name).join(', ')}`);
    const sounds = await safari.evaluate(async () => {
        const buffers = window.Module.fortydaysAudio.buffers;
        const out = [];
        for (const file of Object.keys(buffers).filter((f) => f.includes('/Sounds/')))
            out.push(await buffers[file].then((b) => ({ file, seconds: b.duration }), (e) => ({ file, error: String(e) })));
        return out;
    });
    if (!sounds.length) fail('without Ogg no sound effect was decoded after a tap');
    for (const s of sounds) if (!(s.seconds > 0)) fail(`without Ogg ${s.file} did not decode: ${JSON.stringify(s)}`);
});
