// Two tabs of the game in one browser never undo each other's save. The first tab opened
// keeps the save; the second plays but stores nothing, and says so in the page. Tab A
// stores a score; tab B, opened before that, flips the music switch (each tab once
// wrote its whole folder, so this wiped A's score); A flips the sound switch (this wiped
// what B had stored); the store must then hold A's score and A's switch and not B's.
// With A closed, B keeps to what it read (older than A's score) until reloaded, leaving
// the save to a new tab, and once reloaded keeps the save and reads A's score. A tab opened after that takes the save over when
// B closes, B having stored nothing since it was read.
//
//     node tests/web/twotabs.mjs SITE_DIR

import { TO_GAME_OVER, fail, launch, main, openGame, phonePage, run, savedText, settled, until } from './harness.mjs';

async function storage(page) {
    return page.evaluate(async () => {
        const s = await window.fortydays.storage;
        const notice = document.getElementById('notice');
        return { saves: s.saves, role: s.role, notice: notice && !notice.hidden ? notice.textContent : '' };
    });
}

function expectStore(text, { has = [], lacks = [] }, where) {
    for (const part of has) if (!text.includes(part)) fail(`${where}: the save lacks ${part}:\n${text}`);
    for (const part of lacks) if (text.includes(part)) fail(`${where}: the save holds ${part}:\n${text}`);
}

await main('web.twotabs', async ({ url, atExit }) => {
    const chromium = await launch();
    atExit(chromium.close);
    const a = await phonePage(chromium.browser);
    await openGame(a, url);
    await until(a, 'expect-open PanelTitle');
    const b = await phonePage(chromium.browser);
    await openGame(b, url);
    await until(b, 'expect-open PanelTitle');

    const sa = await storage(a);
    const sb = await storage(b);
    if (!sa.saves || sa.notice) fail(`the first tab does not keep the save: ${JSON.stringify(sa)}`);
    if (sb.saves || sb.role !== 'reader' || !sb.notice.includes('另一个标签页'))
        fail(`the second tab does not say that it keeps nothing: ${JSON.stringify(sb)}`);

    // A player uses one tab at a time; a hidden tab runs no frames.
    await a.bringToFront();
    await run(a, `${TO_GAME_OVER}type PanelOver/Name_Input 甲\nclick PanelOver/OKButton\n`);
    await settled(a);
    await until(a, 'expect-text PanelRank/Content/#0/New_Badge/Badge_Text 本局');
    expectStore(await savedText(a), { has: ['甲'] }, 'after A stored its score');

    await b.bringToFront();
    await run(b, 'click PanelTitle/OptionsButton\nclick PanelConfig/Music_Toggle\nexpect-inactive PanelConfig/Music_Toggle/On');
    await settled(b);
    expectStore(await savedText(a), { has: ['甲'], lacks: ['CloseMusic'] }, 'after B flipped its music switch');
    if (!b.log.some((line) => line.includes('存档失败'))) fail(`B's write was not told as failed:\n${b.log.join('\n')}`);
    if (b.log.some((line) => line.includes('存档成功'))) fail(`B claims a write it did not make:\n${b.log.join('\n')}`);

    await a.bringToFront();
    await run(a, 'click PanelRank/CloseButton\nclick PanelTitle/OptionsButton\nclick PanelConfig/Sound_Toggle');
    await settled(a);
    expectStore(await savedText(a), { has: ['甲', 'CloseSound'], lacks: ['CloseMusic'] }, 'after A flipped its sound switch');

    // With A gone B may have the save, but what it read is older than A's score: it stays
    // as it was until reloaded.
    await a.close();
    await b.bringToFront();
    const waitFor = async (check, what) => {
        const end = Date.now() + 10000;
        while (!(await check())) if (Date.now() > end) fail(what);
        else await new Promise((done) => setTimeout(done, 100));
    };
    await waitFor(() => b.log.some((line) => line.includes('changed in another tab')), `B never looked at the save A left:\n${b.log.join('\n')}`);
    const stale = await b.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
    if (!stale.includes('重新载入')) fail(`B took over a save older than A's, or does not ask to be reloaded: "${stale}"`);
    await run(b, 'click PanelConfig/Music_Toggle\nexpect-active PanelConfig/Music_Toggle/On');
    await settled(b);
    expectStore(await savedText(b), { has: ['甲', 'CloseSound'], lacks: ['CloseMusic'] }, 'B, left over, stored nothing');
    // Left over, B keeps no one from the save: a tab opened now keeps it.
    const d = await phonePage(chromium.browser);
    await openGame(d, url);
    if (!(await storage(d)).saves) fail('a tab opened beside the left-over B does not keep the save');
    await d.close();
    await b.reload({ waitUntil: 'load' });
    await until(b, 'expect-open PanelTitle', { timeout: 30000 });
    const again = await storage(b);
    if (!again.saves || again.notice) fail(`with A gone, B reloaded does not keep the save: ${JSON.stringify(again)}`);
    await run(b, 'click PanelTitle/RankButton\nexpect-text PanelRank/Content/#0/Name_Text 1.甲');
    await run(b, 'click PanelRank/CloseButton\nclick PanelTitle/OptionsButton\nclick PanelConfig/Music_Toggle');
    await settled(b);
    expectStore(await savedText(b), { has: ['甲', 'CloseSound', 'CloseMusic'] }, 'after B, now keeping the save, flipped music');

    // C opens while B keeps the save; B closes having stored nothing since: C's reading is
    // the save, and C keeps it from then on, its own play included.
    const c = await phonePage(chromium.browser);
    await openGame(c, url);
    await until(c, 'expect-open PanelTitle');
    if ((await storage(c)).saves) fail('C keeps the save while B does');
    await run(c, 'click PanelTitle/OptionsButton\nclick PanelConfig/Music_Toggle\nexpect-active PanelConfig/Music_Toggle/On');
    await b.close();
    await c.bringToFront();
    await waitFor(() => c.$eval('#notice', (n) => n.hidden), `C did not take over the save B left:\n${c.log.join('\n')}`);
    await settled(c);
    expectStore(await savedText(c), { has: ['甲', 'CloseSound'], lacks: ['CloseMusic'] }, 'after C took over with music on');
});
