// Paste by long press: a focused text field of the game has the page's real text element
// over the whole of it, so the phone's long press there is the browser's own (its menu,
// its paste), and what is pasted reaches the game's field with the field's limits. The
// rest of the canvas still plays.
//
//     node tests/web/paste.mjs SITE_DIR

import { TO_GAME_OVER, fail, launch, main, node, openGame, phonePage, run, SKIP_GUIDE, tapObject, toPage, until } from './harness.mjs';

// The page's points of a field: its middle and near both ends, a finger's width in.
async function pointsOf(page, path) {
    const { rect } = await node(page, path);
    const corner = await toPage(page, rect.x, rect.y);
    const end = await toPage(page, rect.x + rect.width, rect.y + rect.height);
    const y = (corner.y + end.y) / 2;
    return [
        { x: (corner.x + end.x) / 2, y },
        { x: corner.x + 6, y },
        { x: end.x - 6, y },
    ];
}

// What a long press at `at` would reach: the element there and whether the browser may
// open its text menu on it.
function underFinger(page, at) {
    return page.evaluate(({ x, y }) => {
        const el = document.elementFromPoint(x, y);
        const style = el ? getComputedStyle(el) : null;
        const menu = el ? new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: x, clientY: y }) : null;
        if (el) el.dispatchEvent(menu);
        return {
            id: el ? el.id || el.tagName : null,
            focused: el !== null && document.activeElement === el,
            pointerEvents: style && style.pointerEvents,
            userSelect: style && (style.userSelect || style.webkitUserSelect),
            callout: style && style.getPropertyValue('-webkit-touch-callout'),
            menuRefused: menu ? menu.defaultPrevented : null,
        };
    }, at);
}

// A real press held as long as a long press, through the touch screen; the contextmenu
// the browser makes of it, if it makes one here, must reach the element unrefused.
async function longPress(page, at) {
    page.cdp ??= await page.createCDPSession();
    await page.evaluate(() => {
        if (!window.menus)
            window.addEventListener('contextmenu', (event) => event.isTrusted && window.menus.push({ id: event.target.id, refused: event.defaultPrevented }));
        window.menus = [];
    });
    const point = { x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await new Promise((done) => setTimeout(done, 1000));
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return page.evaluate(() => window.menus);
}

// The browser's own paste from the system clipboard into the focused element, as its
// menu's 粘贴 does (the editing command, not a key the game would also see).
async function paste(page, text) {
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    page.cdp ??= await page.createCDPSession();
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Unidentified', commands: ['paste'] });
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Unidentified' });
}

async function checkField(page, path, where) {
    await tapObject(page, path);
    await page.waitForFunction(() => document.activeElement?.id === 'fortydays-input', { timeout: 5000 }).catch(() => fail(`${where}: the tap on ${path} did not focus the page's text element`));
    for (const at of await pointsOf(page, path)) {
        const seen = await underFinger(page, at);
        const problems = [];
        if (seen.id !== 'fortydays-input' || !seen.focused) problems.push(`a press reaches ${seen.id}, not the focused text element`);
        if (seen.pointerEvents === 'none') problems.push('it takes no touches');
        if (seen.userSelect === 'none') problems.push('its text cannot be selected');
        if (seen.callout === 'none') problems.push('the long-press menu is switched off');
        if (seen.menuRefused) problems.push('its context menu is refused');
        if (problems.length) fail(`${where} at ${at.x.toFixed(0)},${at.y.toFixed(0)}: ${problems.join('; ')} (${JSON.stringify(seen)})`);
    }
    const menus = await longPress(page, (await pointsOf(page, path))[0]);
    for (const menu of menus)
        if (menu.id !== 'fortydays-input' || menu.refused) fail(`${where}: the long press's menu went to ${menu.id || 'another element'}${menu.refused ? ', refused' : ''}`);
    return menus.length;
}

await main('web.paste', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await phonePage(browser);
    await openGame(page, `${url}?seed=1`);
    await until(page, 'expect-open PanelTitle');

    // A trade's quantity: digits pasted go in as typed.
    await run(page, 'click PanelTitle/NewGameButton\nclick PanelStory/NewButton\nframes 1\n' + 'click-if-open PanelConfirm/OKButton\n'.repeat(3) + SKIP_GUIDE);
    await run(page, 'click PanelMain/MarketContent/#0\nexpect-open PanelTrade');
    let menus = await checkField(page, 'PanelTrade/Num_Input', 'the quantity');
    await run(page, 'frames 1');
    // The field comes with its quantity selected: the paste takes its place, as typing does.
    await paste(page, '7');
    await until(page, 'expect-text PanelTrade/Num_Input 7').catch((error) => fail(`the pasted quantity: ${error.message}`));
    await run(page, 'click PanelTrade/CloseButton\nexpect-closed PanelTrade');

    // The name on the game-over card, with its limit of ten.
    await run(page, 'click PanelMain/Config_Button\nclick PanelConfig/Title_Button\nclick PanelTitle/NewGameButton\nclick PanelConfirm/OKButton\n' + TO_GAME_OVER.replace('click PanelTitle/NewGameButton\n', ''));
    menus += await checkField(page, 'PanelOver/Name_Input', 'the name');
    await paste(page, '长安掌柜');
    await until(page, 'expect-text PanelOver/Name_Input 长安掌柜').catch((error) => fail(`the pasted name: ${error.message}`));
    await paste(page, '西市东市南市北市');
    await until(page, 'expect-text PanelOver/Name_Input 长安掌柜西市东市南市').catch((error) => fail(`a paste past the limit: ${error.message}`));
    // The page's element is still the field's, not left with the pasted text.
    const left = await page.$eval('#fortydays-input', (el) => el.value);
    if (left !== '') fail(`the page's text element kept "${left}"`);

    // The rest of the card still takes taps: OK stores the pasted name.
    await tapObject(page, 'PanelOver/OKButton');
    await until(page, 'expect-open PanelRank\nexpect-text PanelRank/Content/#0/Name_Text 1.长安掌柜西市东市南市').catch((error) => fail(`OK after the paste: ${error.message}`));
    console.log(`long presses the browser made a menu of: ${menus} of 2`);
});
