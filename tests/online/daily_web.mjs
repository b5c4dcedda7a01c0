// The browser's half of the daily board test: the page plays SCRIPT (a daily challenge
// played to its end with the global boards switched on), then the page runs on until the
// score server has verified the game, reached through the browser's fetch from the site's
// own origin (so the server's CORS answers are what lets it through).
//
//     node tests/online/daily_web.mjs SITE_DIR SCRIPT

import { readFileSync } from 'node:fs';
import { fail, launch, main, openGame, phonePage, run, savedText, settled, until } from '../web/harness.mjs';

const file = process.argv[3];
if (!file) fail('usage: node tests/online/daily_web.mjs SITE_DIR SCRIPT');

await main('online.daily_web', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    // The script plays as the desktop run plays it, without the first game's guide.
    await openGame(page, `${url}?seed=1&guide=on-demand`);
    await run(page, readFileSync(file, 'utf8'));
    await until(page, 'expect-text PanelBoard/Status_Text 本局成绩已由服务器验证', { timeout: 30000 });
    // The place comes with the board's next answer, the desktop's game already on it.
    const end = Date.now() + 30000;
    let mine = '';
    while (!/你的名次：第 [12] 名（共 2 人）/.test(mine)) {
        if (Date.now() > end) fail(`no place on the board after the game was verified: ${mine}`);
        await new Promise((done) => setTimeout(done, 100));
        mine = await run(page, 'dump PanelBoard/Window/Mine_Text');
    }
    await settled(page);
    const token = /"OnlineToken":"([0-9a-f]+)"/.exec(await savedText(page))?.[1];
    if (!token) fail('no token kept in the save');
    if (page.log.some((line) => line.includes(token))) fail('the token reached the console');
});
