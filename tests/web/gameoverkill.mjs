// A score the leaderboard shows as kept survives the browser being killed at once. Each
// trial plays a fresh profile to the game-over card, enters a name, and watches the new
// row's badge from the moment OK is pressed: it says 保存中 until the browser has stored
// the score, then 本局. The whole browser is killed (SIGKILL) the moment it says 本局, and
// the score must be on the board of the next start.
//
//     node tests/web/gameoverkill.mjs SITE_DIR [TRIALS]

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { TO_GAME_OVER, fail, launch, main, openGame, phonePage, run, script, until } from './harness.mjs';

const trials = Number(process.argv[3] || process.env.FORTYDAYS_KILL_TRIALS || 8);
if (!(trials > 0)) fail('usage: node tests/web/gameoverkill.mjs SITE_DIR [TRIALS]');
const LANES = 2;
const BADGE = 'PanelRank/Content/#0/New_Badge/Badge_Text';

async function trial({ url, profile, name, where }) {
    let chromium = await launch({ profile });
    try {
        const page = await phonePage(chromium.browser);
        await openGame(page, url);
        await until(page, 'expect-open PanelTitle');
        await run(page, `${TO_GAME_OVER}type PanelOver/Name_Input ${name}\n`);
        await run(page, 'click PanelOver/OKButton\nexpect-open PanelRank');
        // Polled as fast as the page answers: the first 本局 seen is the earliest moment a
        // player could take the score as kept.
        let sawSaving = false;
        const pressed = Date.now();
        for (let polls = 0; ; ++polls) {
            if (polls > 2000) fail(`${where}: the new row never showed as kept`);
            const { status, output } = await script(page, `dump ${BADGE}`);
            if (status !== 0) fail(`${where}: no badge on the new row:\n${output}`);
            if (output.includes('text="本局"')) break;
            if (!output.includes('text="保存中"')) fail(`${where}: the badge says neither 保存中 nor 本局:\n${output}`);
            sawSaving = true;
        }
        const keptAfter = Date.now() - pressed;
        chromium.browser.process().kill('SIGKILL');
        await chromium.browser.close().catch(() => {});
        chromium = await launch({ profile });
        const again = await phonePage(chromium.browser);
        await openGame(again, url);
        await until(again, 'expect-open PanelTitle');
        const { status, output } = await script(again, `click PanelTitle/RankButton\nexpect-text PanelRank/Content/#0/Name_Text 1.${name}`);
        if (status !== 0) fail(`${where}: the score shown as kept was lost with the browser:\n${output}`);
        return { sawSaving, keptAfter };
    } finally {
        await chromium.close();
    }
}

await main('web.gameoverkill', async ({ url, atExit }) => {
    let saving = 0;
    const waits = [];
    const lane = async (first) => {
        for (let i = first; i < trials; i += LANES) {
            const profile = mkdtempSync(join(tmpdir(), 'fortydays-overkill-'));
            atExit(async () => rmSync(profile, { recursive: true, force: true }));
            const { sawSaving, keptAfter } = await trial({ url, profile, name: `玩家${i}`, where: `trial ${i}` });
            if (sawSaving) ++saving;
            waits.push(keptAfter);
        }
    };
    await Promise.all(Array.from({ length: Math.min(LANES, trials) }, (_, i) => lane(i)));
    waits.sort((x, y) => x - y);
    console.log(
        `${trials} kills the moment the row said 本局, none lost; 保存中 seen first in ${saving}; ` +
            `本局 after ${waits[waits.length >> 1]} ms (median; ${waits[0]}-${waits[waits.length - 1]})`
    );
});
