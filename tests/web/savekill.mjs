// The save survives being cut off at any moment. Each trial opens the game on the same
// browser profile, checks that the store the last trial left in the browser's storage is
// whole (every Son file in it reads back without an error, nothing was set aside as
// unreadable, the game shows the music switch the board holds and offers a game exactly
// when game.son holds one), then keeps the game writing and cuts it off after a random
// moment: closing the tab or killing the whole browser (SIGKILL), in turn. Two trials of
// four write the board (the music switch flipped over and over, each flip one save and
// one flush); the others write the game's own file (a game played from station to
// station, each journey one save of game.son and one flush).
//
//     node tests/web/savekill.mjs SITE_DIR SON_TOOL [TRIALS]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fail, launch, main, openGame, phonePage, readStore, run, SKIP_GUIDE, until } from './harness.mjs';

const sonTool = process.argv[3];
const trials = Number(process.argv[4] || process.env.FORTYDAYS_KILL_TRIALS || 50);
if (!sonTool || !(trials > 0)) fail('usage: node tests/web/savekill.mjs SITE_DIR SON_TOOL [TRIALS]');

const WAYS = ['close the tab', 'kill the browser'];
// A first game's guide is stepped past too, as a player skips it.
const READ_REPORTS = 'click-if-open PanelConfirm/OKButton\n'.repeat(3) + SKIP_GUIDE;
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
    const game = names.find((n) => n.endsWith('/game.son') || n === 'game.son');
    return { board: store[save].toString('utf8'), game: game ? store[game].toString('utf8') : '' };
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
    let journeys = 0;
    for (let trial = 0; trial <= trials; ++trial) {
        const where = `${name} trial ${trial}`;
        const page = await phonePage(chromium.browser);
        if (trial > 0) {
            // Any page of the origin can read its storage; the manifest is one the game
            // does not run on, so nothing writes while the store is read.
            await page.goto(`${url}manifest.webmanifest`);
            const { board, game } = checkWhole(await readStore(page), scratch, where);
            const musicOff = board.includes('"CloseMusic"');
            const kept = game.includes('"SaveGame"');
            ++seen[musicOff ? 'off' : 'on'];
            if (kept) ++seen.kept;
            await openGame(page, url);
            await until(page, 'expect-open PanelTitle');
            await run(page, `expect-${kept ? 'active' : 'inactive'} PanelTitle/ContinueButton`);
            if (trial % 4 >= 2) {
                await run(page, kept ? 'click PanelTitle/ContinueButton\nframes 1\n' + READ_REPORTS : 'click PanelTitle/NewGameButton\nclick PanelStory/NewButton\nframes 1\n' + READ_REPORTS);
            } else {
                await run(page, `click PanelTitle/OptionsButton\nexpect-${musicOff ? 'inactive' : 'active'} PanelConfig/Music_Toggle/On`);
            }
        } else {
            await openGame(page, url);
            await until(page, 'expect-open PanelTitle');
            await run(page, 'click PanelTitle/OptionsButton');
        }
        // The last round only reads what the last cut left.
        if (trial === trials) break;

        // Writes back to back, a few frames apart, until the page is cut off: the switch
        // flipped, or a journey to the next station (the day's reports read), short of
        // the last day.
        const playing = trial % 4 >= 2;
        await page.evaluate(
            (playing, readReports) => {
                window.flips = 0;
                (async () => {
                    for (let station = 1; !playing || window.flips < 30; station = (station % 8) + 1) {
                        await window.fortydays.script(playing ? `click PanelMain/Station${station}\n${readReports}` : 'click PanelConfig/Music_Toggle');
                        ++window.flips;
                        await new Promise((done) => setTimeout(done, Math.random() * 20));
                    }
                })();
            },
            playing,
            READ_REPORTS,
        );
        await page.waitForFunction(() => window.flips > 0, { polling: 'raf' });
        await new Promise((done) => setTimeout(done, Math.random() * 250));
        const made = await page.evaluate(() => window.flips);
        if (playing) journeys += made;
        else flips += made;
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
    return { flips, journeys };
}

await main('web.savekill', async ({ url, atExit }) => {
    const lanes = Math.min(LANES, trials);
    const seen = { on: 0, off: 0, kept: 0 };
    const work = [];
    for (let i = 0; i < lanes; ++i) {
        const scratch = mkdtempSync(join(tmpdir(), 'fortydays-kill-'));
        const profile = mkdtempSync(join(tmpdir(), 'fortydays-kill-profile-'));
        atExit(async () => rmSync(scratch, { recursive: true, force: true }));
        atExit(async () => rmSync(profile, { recursive: true, force: true }));
        const share = Math.floor(trials / lanes) + (i < trials % lanes ? 1 : 0);
        work.push(lane({ url, scratch, profile, trials: share, name: `lane ${i}`, seen, atExit }));
    }
    const done = await Promise.all(work);
    const flips = done.reduce((a, b) => a + b.flips, 0);
    const journeys = done.reduce((a, b) => a + b.journeys, 0);
    // Both switch states must have been read back: a store that never changed would pass
    // the checks above without testing anything.
    if (trials >= 10 && (!seen.on || !seen.off || !seen.kept)) fail(`the store never changed between trials: ${JSON.stringify(seen)}`);
    console.log(`${trials} cuts after ${flips} switch writes and ${journeys} journeys in all; read back music on ${seen.on} times, off ${seen.off} times, a kept game ${seen.kept} times`);
});
