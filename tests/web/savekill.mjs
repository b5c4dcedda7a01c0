// The save survives being cut off at any moment. Each trial opens the game on the same
// browser profile, checks that the store the last trial left in the browser's storage is
// whole (every Son file in it reads back without an error, nothing was set aside as
// unreadable, and the game shows the music switch the file holds), then keeps the game
// writing (the music switch flipped over and over, each flip one save and one flush)
// and cuts it off after a random moment: closing the tab or killing the whole browser
// (SIGKILL), in turn.
//
//     node tests/web/savekill.mjs SITE_DIR SON_TOOL [TRIALS]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fail, launch, main, openGame, phonePage, readStore, run, until } from './harness.mjs';

const sonTool = process.argv[3];
const trials = Number(process.argv[4] || process.env.FORTYDAYS_KILL_TRIALS || 50);
if (!sonTool || !(trials > 0)) fail('usage: node tests/web/savekill.mjs SITE_DIR SON_TOOL [TRIALS]');

const WAYS = ['close the tab', 'kill the browser'];
const LANES = Number(process.env.FORTYDAYS_KILL_LANES || 4);

function checkWhole(store, scratch, where) {
    const names = Object.keys(store);
    const setAside = names.filter((n) => n.endsWith('.bad'));
    if (setAside.length) fail(`${where}: the game set aside an unreadable save: ${setAside.join(', ')}`);
    const save = names.find((n) => n.endsWith('/save.son') || n === 'save.son');
    if (!save) fail(`${where}: no save.son in the browser's storage (files: ${names.join(', ') || 'none'})`);
    for (const name of names.filter((n) => n.endsWith('.son'))) {
        const file = join(scratch, 'check.son');
        writeFileSync(file, store[name]);
        try {
            execFileSync(sonTool, ['check', file], { stdio: 'pipe' });
        } catch (error) {
            fail(`${where}: ${name} is torn: ${error.stderr}\n${store[name].toString('utf8')}`);
        }
    }
    return store[save].toString('utf8');
}

// One browser profile's run of trials; the lanes run side by side, each on its own
// profile (its own storage), so fifty cuts take a fraction of the time.
async function lane({ url, scratch, profile, trials, name, seen, atExit }) {
    // A blank tab stays open throughout, so closing the game's tab never leaves the
    // browser without one.
    const start = async () => {
        const started = await launch({ profile });
        await started.browser.newPage();
        return started;
    };
    let chromium = await start();
    atExit(() => chromium.close());
    let flips = 0;
    for (let trial = 0; trial <= trials; ++trial) {
        const where = `${name} trial ${trial}`;
        const page = await phonePage(chromium.browser);
        if (trial > 0) {
            // Any page of the origin can read its storage; the manifest is one the game
            // does not run on, so nothing writes while the store is read.
            await page.goto(`${url}manifest.webmanifest`);
            const text = checkWhole(await readStore(page), scratch, where);
            const musicOff = text.includes('"CloseMusic"');
            ++seen[musicOff ? 'off' : 'on'];
            await openGame(page, url);
            await until(page, 'expect-open PanelTitle');
            await run(page, `click PanelTitle/OptionsButton\nexpect-${musicOff ? 'inactive' : 'active'} PanelConfig/Music_Toggle/On`);
        } else {
            await openGame(page, url);
            await until(page, 'expect-open PanelTitle');
            await run(page, 'click PanelTitle/OptionsButton');
        }
        // The last round only reads what the last cut left.
        if (trial === trials) break;

        // Writes back to back, a few frames apart, until the page is cut off.
        await page.evaluate(() => {
            window.flips = 0;
            (async () => {
                for (;;) {
                    await window.fortydays.script('click PanelConfig/Music_Toggle');
                    ++window.flips;
                    await new Promise((done) => setTimeout(done, Math.random() * 20));
                }
            })();
        });
        await page.waitForFunction(() => window.flips > 0, { polling: 'raf' });
        await new Promise((done) => setTimeout(done, Math.random() * 250));
        flips += await page.evaluate(() => window.flips);
        const way = WAYS[trial % WAYS.length];
        if (process.env.FORTYDAYS_VERBOSE) console.log(`${where}: ${way}`);
        if (way === 'close the tab') {
            await page.close();
        } else {
            chromium.browser.process().kill('SIGKILL');
            await chromium.browser.close().catch(() => {});
            chromium = await start();
        }
    }
    return flips;
}

await main('web.savekill', async ({ url, atExit }) => {
    const lanes = Math.min(LANES, trials);
    const seen = { on: 0, off: 0 };
    const work = [];
    for (let i = 0; i < lanes; ++i) {
        const scratch = mkdtempSync(join(tmpdir(), 'fortydays-kill-'));
        const profile = mkdtempSync(join(tmpdir(), 'fortydays-kill-profile-'));
        atExit(async () => rmSync(scratch, { recursive: true, force: true }));
        atExit(async () => rmSync(profile, { recursive: true, force: true }));
        const share = Math.floor(trials / lanes) + (i < trials % lanes ? 1 : 0);
        work.push(lane({ url, scratch, profile, trials: share, name: `lane ${i}`, seen, atExit }));
    }
    const flips = (await Promise.all(work)).reduce((a, b) => a + b, 0);
    // Both switch states must have been read back: a store that never changed would pass
    // the checks above without testing anything.
    if (trials >= 10 && (!seen.on || !seen.off)) fail(`the store never changed between trials: ${JSON.stringify(seen)}`);
    console.log(`${trials} cuts after ${flips} writes in all; read back music on ${seen.on} times, off ${seen.off} times`);
});
