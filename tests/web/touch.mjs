// The game played by touch on the phone, not through the driver's clicks: title, story,
// the day's event, a purchase made by dragging the trade dialog's slider with a finger,
// one station by metro; then a Chinese name typed into the game-over field through the
// hidden text field the page puts over it, and that name found on the leaderboard after
// a reload. The driver only looks (dump, expect-*); every change comes from a touch or
// a key.
//
//     node tests/web/touch.mjs SITE_DIR NATIVE_GAME

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
    drag,
    fail,
    launch,
    main,
    node,
    openGame,
    parseDump,
    phonePage,
    run,
    script,
    tapObject,
    until,
} from './harness.mjs';

const nativeGame = process.argv[3];
if (!nativeGame) fail('usage: node tests/web/touch.mjs SITE_DIR NATIVE_GAME');

// Committed in two pieces, as an input method commits a word at a time; the long one is
// more than the field takes.
const NAME_PIECES = ['钱', '多多'];
const LONG_NAME = '一二三四五六七八九十百千万';

const int = (text) => {
    const n = Number.parseInt(String(text).replace(/<[^>]*>/g, ''), 10);
    if (!Number.isFinite(n)) fail(`not a number: ${text}`);
    return n;
};

// The game-over field's text after typing TEXT on the desktop build, where the field's
// limit is known to hold.
function nativeFieldAfterTyping(text) {
    const dir = mkdtempSync(join(tmpdir(), 'fortydays-touch-'));
    try {
        const file = join(dir, 'limit.script');
        writeFileSync(
            file,
            [
                'frames 2',
                'click PanelTitle/NewGameButton',
                'click PanelStory/NewButton',
                'frames 1',
                'click PanelConfirm/OKButton',
                'key lctrl+t',
                'frames 1',
                'click PanelTest/Content/#3',
                'click PanelTest/CloseButton',
                'click PanelMain/Station2',
                'expect-open PanelOver',
                `type PanelOver/Name_Input ${text}`,
                'dump PanelOver/Name_Input',
                'quit',
                '',
            ].join('\n')
        );
        const output = execFileSync(nativeGame, ['--headless', '--script', file, '--data-dir', join(dir, 'data'), '--seed', '1'], {
            encoding: 'utf8',
        });
        const field = parseDump(output).find((n) => n.name === 'Name_Input');
        if (!field) fail(`the native game printed no Name_Input:\n${output}`);
        return field.text;
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

// Reports of the day come one after another; each is read and closed with its OK.
async function closeReports(page) {
    for (let i = 0; i < 8; ++i) {
        const { status } = await script(page, 'expect-open PanelConfirm');
        if (status !== 0) return;
        await tapObject(page, 'PanelConfirm/OKButton');
        await new Promise((done) => setTimeout(done, 100));
    }
    fail('the reports did not stop');
}

async function textOf(page, path) {
    const n = await node(page, path);
    if (n.text === null) fail(`${path} has no text`);
    return n.text;
}

async function buyBySlider(page) {
    const cash = int(await textOf(page, 'PanelMain/Cash_Text'));
    const [held, room] = (await textOf(page, 'PanelMain/Cargo_Text')).split('/').map(int);
    const market = parseDump(await run(page, 'dump PanelMain/MarketContent')).filter((n) => n.depth === 1);
    let row = -1, price = 0, name = '';
    for (let i = 0; i < market.length && row < 0; ++i) {
        const p = int(await textOf(page, `PanelMain/MarketContent/#${i}/Price_Text`));
        // Five or more units, so that the slider has somewhere to go.
        if (p * 5 <= cash) [row, price, name] = [i, p, await textOf(page, `PanelMain/MarketContent/#${i}/Name_Text`)];
    }
    if (row < 0) fail(`nothing on the market is affordable with ${cash}`);

    await tapObject(page, `PanelMain/MarketContent/#${row}`);
    await until(page, `expect-open PanelTrade\nexpect-text PanelTrade/TitleText 购买\nexpect-text PanelTrade/Name_Text ${name}`);
    const slider = await node(page, 'PanelTrade/Num_Slider');
    const [low, high] = slider.range;
    if (!(high - low >= 4)) fail(`the slider's range ${low}..${high} leaves no room to drag`);
    // From the knob at the slider's value to 40 % of the track, by finger.
    const r = slider.rect;
    // (kept a few pixels inside the slider: at its maximum the knob's centre is its edge)
    const knob = r.x + (r.width * (slider.value - low)) / (high - low);
    const from = { x: Math.min(Math.max(knob, r.x + 4), r.x + r.width - 4), y: r.y + r.height / 2 };
    const to = { x: r.x + r.width * 0.4, y: from.y };
    await drag(page, from, to);
    const after = await node(page, 'PanelTrade/Num_Slider');
    const count = after.value;
    // The knob sits on the track with some inset at both ends, so the value lands near
    // 40 %, not on it; a drag that did nothing or jumped to an end fails here.
    const expected = low + 0.4 * (high - low);
    if (!(count > low && count < high && Math.abs(count - expected) <= 0.15 * (high - low) + 1))
        fail(`after the drag the slider holds ${count}, expected about ${expected} in ${low}..${high}`);
    await run(page, `expect-text PanelTrade/Num_Input ${count}`);
    // The quantity field brings up the number pad, not the whole keyboard.
    await tapObject(page, 'PanelTrade/Num_Input');
    const mode = await keyboardMode(page, 'the quantity field');
    if (mode !== 'numeric') fail(`the quantity field asks the phone for inputmode="${mode}", not "numeric"`);
    await run(page, `expect-text PanelTrade/Num_Input ${count}`);

    await tapObject(page, 'PanelTrade/OKButton');
    await until(page, 'expect-closed PanelTrade');
    await run(
        page,
        [
            `expect-text PanelMain/Cash_Text ${cash - count * price}`,
            `expect-text PanelMain/Cargo_Text ${held + count}/${room}`,
            `expect-text PanelMain/CargoContent/#0/Name_Text ${name}`,
            `expect-text PanelMain/CargoContent/#0/Num_Text ${count}`,
        ].join('\n')
    );
}

// Taps the station after the current one; gives the day before the journey.
async function tapNextStation(page) {
    const day = await textOf(page, 'PanelMain/Day_Text');
    const m = day.match(/^第(\d+)\/(\d+)天$/);
    if (!m) fail(`unexpected day text ${day}`);
    const stations = parseDump(await run(page, 'dump PanelMain/StationList')).filter((n) => n.depth === 1);
    const here = stations.findIndex((s) => s.isOn);
    if (here < 0) fail('no station is the current one');
    await tapObject(page, `PanelMain/${stations[(here + 1) % stations.length].name}`);
    return { day: Number(m[1]), last: Number(m[2]) };
}

async function travelOneStation(page) {
    const { day, last } = await tapNextStation(page);
    await until(page, `expect-text PanelMain/Day_Text 第${day + 1}/${last}天`);
}

// The keyboard the focused text element asks the phone for (its inputmode).
async function keyboardMode(page, what) {
    await page.waitForFunction(
        () => document.activeElement instanceof HTMLInputElement || document.activeElement instanceof HTMLTextAreaElement,
        { timeout: 5000 }
    ).catch(() => fail(`tapping ${what} focused no text field on the page`));
    return page.evaluate(() => document.activeElement.getAttribute('inputmode') || 'text');
}

async function typeName(page, expectedLong) {
    await tapObject(page, 'PanelOver/Name_Input');
    // The tap puts the phone's keyboard up: a real text field, focused, the whole keyboard.
    const mode = await keyboardMode(page, 'the name field');
    if (mode !== 'text') fail(`the name field asks the phone for inputmode="${mode}"`);

    // Past the limit first, exactly as the desktop's field cuts it; then cleared.
    await page.keyboard.sendCharacter(LONG_NAME);
    await until(page, `expect-text PanelOver/Name_Input ${expectedLong}`);
    for (let i = 0; i < [...expectedLong].length; ++i) await page.keyboard.press('Backspace');
    await until(page, 'expect-text PanelOver/Name_Input ""');

    for (const piece of NAME_PIECES) await page.keyboard.sendCharacter(piece);
    const name = NAME_PIECES.join('');
    await until(page, `expect-text PanelOver/Name_Input ${name}`);
    return name;
}

await main('web.touch', async ({ url, atExit }) => {
    const expectedLong = nativeFieldAfterTyping(LONG_NAME);
    if ([...expectedLong].length >= [...LONG_NAME].length) fail(`the desktop field took all of ${LONG_NAME}`);

    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    // Notes the page's requests to keep its storage; the browser's answer stands.
    await page.evaluateOnNewDocument(() => {
        window.keepAsked = 0;
        const storage = navigator.storage;
        const persist = storage.persist.bind(storage);
        storage.persist = () => {
            ++window.keepAsked;
            return persist();
        };
    });
    await openGame(page, `${url}?seed=1`);

    await until(page, 'expect-open PanelTitle');
    await tapObject(page, 'PanelTitle/NewGameButton');
    await until(page, 'expect-open PanelStory\nexpect-closed PanelTitle');
    await tapObject(page, 'PanelStory/NewButton');
    await until(page, 'expect-open PanelMain\nexpect-closed PanelStory');
    await run(page, 'expect-text PanelMain/Day_Text 第1/40天');
    // The first day's event, as --seed 1 has it.
    await run(page, 'expect-open PanelConfirm\nexpect-text PanelConfirm/TitleText 事件');
    await closeReports(page);
    await until(page, 'expect-closed PanelConfirm');
    // The first game's guide opens by itself once the reports are read; 跳过 ends it.
    await until(page, 'expect-open PanelGuide\nexpect-text PanelGuide/Step_Text 1/5');
    await tapObject(page, 'PanelGuide/CloseButton');
    await until(page, 'expect-closed PanelGuide');

    await buyBySlider(page);
    await travelOneStation(page);
    await closeReports(page);

    // Left Control with T, on the keyboard a desktop browser has: the test panel, and
    // its jump to the last day.
    await page.keyboard.down('ControlLeft');
    await page.keyboard.press('KeyT');
    await page.keyboard.up('ControlLeft');
    // The panel's rows are filled in on a frame after it opens; the check waits for them.
    await until(page, 'expect-open PanelTest\nexpect-text PanelTest/Content/#3/Label 4.快进到最后一天');
    await tapObject(page, 'PanelTest/Content/#3');
    await until(page, 'expect-text PanelMain/Day_Text 第40/40天');
    await tapObject(page, 'PanelTest/CloseButton');
    await until(page, 'expect-closed PanelTest');
    await tapNextStation(page);
    await until(page, 'expect-open PanelOver\nexpect-closed PanelMain');

    const name = await typeName(page, expectedLong);
    if ((await page.evaluate(() => window.keepAsked)) !== 0) fail('the page asked to keep its storage before a game was finished');
    await tapObject(page, 'PanelOver/OKButton');
    await until(page, 'expect-closed PanelOver\nexpect-open PanelTitle\nexpect-open PanelRank');
    // The first finished game asks the browser to keep the storage.
    await page.waitForFunction(() => window.keepAsked > 0, { timeout: 5000 }).catch(() =>
        fail('a finished game did not ask the browser to keep its storage (navigator.storage.persist)')
    );

    // The leaderboard comes back from the browser's storage after a reload, once the
    // write has reached it (a reload cut into the flush may find the old store).
    await page.evaluate(() => window.fortydays.saved());
    await openGame(page, `${url}?seed=1`);
    await until(page, 'expect-open PanelTitle\nexpect-closed PanelRank');
    await tapObject(page, 'PanelTitle/RankButton');
    await until(page, 'expect-open PanelRank');
    const rows = parseDump(await run(page, 'dump PanelRank'));
    if (!rows.some((n) => n.name === 'Name_Text' && n.text === `1.${name}`))
        fail(`the leaderboard after the reload has no 1.${name}:\n${rows.map((n) => `${n.name} ${n.text}`).join('\n')}`);
    const shot = process.env.FORTYDAYS_WEB_SCREENSHOT;
    if (shot) await page.screenshot({ path: shot });
});
