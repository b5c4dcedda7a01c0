// A day played through Chromium's accessibility tree, as a screen reader would play it:
// the tree is read over the DevTools protocol, each control is found there by its role
// and name, focused there and pressed with the keyboard's Enter. The canvas itself is
// kept out of the tree (its copy in the document stands for it), and the reports of the
// day are read out through a live region.

import { fail, launch, main, openGame, phonePage, run } from './harness.mjs';

// The tree's nodes that are not ignored: { role, name, backendDOMNodeId }.
async function tree(cdp) {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    return nodes
        .filter((n) => !n.ignored)
        .map((n) => ({ role: n.role?.value ?? '', name: String(n.name?.value ?? ''), backendDOMNodeId: n.backendDOMNodeId }));
}

// Waits until the tree holds a node for which `match` is true.
async function find(cdp, what, match, timeout = 10000) {
    const end = Date.now() + timeout;
    let nodes = [];
    while (Date.now() < end) {
        nodes = await tree(cdp);
        const found = nodes.find(match);
        if (found) return found;
        await new Promise((done) => setTimeout(done, 100));
    }
    fail(`no ${what} in the accessibility tree; it holds:\n` + nodes.filter((n) => n.name).map((n) => `${n.role} "${n.name}"`).join('\n'));
}

const button = (name) => (n) => n.role === 'button' && (typeof name === 'string' ? n.name === name : name.test(n.name));

async function press(page, cdp, node) {
    await cdp.send('DOM.focus', { backendNodeId: node.backendDOMNodeId });
    await page.keyboard.press('Enter');
}

await main('web.a11y', async ({ url, atExit }) => {
    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    await openGame(page, `${url}?seed=1`);
    const cdp = await page.createCDPSession();
    await cdp.send('Accessibility.enable');

    await press(page, cdp, await find(cdp, 'start button', button('新的开始')));
    const canvas = (await tree(cdp)).find((n) => n.role === 'canvas');
    if (canvas) fail(`the canvas is in the tree as "${canvas.name}" beside its copy`);
    await press(page, cdp, await find(cdp, 'story button', button('开始闯荡')));

    // The day's reports: each is read out, and 确定 closes it, until the first game's guide.
    const said = [];
    const live = await page.$('[aria-live]');
    if (!live) fail('no live region');
    for (let i = 0; i < 10; ++i) {
        const node = await find(cdp, 'a report or the guide', (n) => button('确定')(n) || button('跳过')(n));
        if (!button('确定')(node)) break;
        said.push(await live.evaluate((e) => e.textContent));
        await press(page, cdp, node);
        await new Promise((done) => setTimeout(done, 400));
    }
    if (!said.length || said.some((s) => !s.trim())) fail(`the reports were not read out: ${JSON.stringify(said)}`);
    // The first game's guide follows the reports, its step read out with its buttons; the
    // player skips it.
    await find(cdp, 'the guide\'s step', (n) => /^1\/5/.test(n.name));
    await press(page, cdp, await find(cdp, 'the guide\'s skip button', button('跳过')));
    await find(cdp, 'the day', (n) => n.name === '第1/40天');
    await find(cdp, 'the cash', (n) => n.name === '2040' || /现金/.test(n.name));

    // Travelling one station is the day's end; the next day's reports follow.
    await press(page, cdp, await find(cdp, 'a station', (n) => n.role === 'switch' && n.name === '锦鲤桥'));
    for (let i = 0; i < 10; ++i) {
        const node = await find(cdp, 'the next day', (n) => button('确定')(n) || n.name === '第2/40天');
        if (node.name === '第2/40天') break;
        await press(page, cdp, node);
        await new Promise((done) => setTimeout(done, 400));
    }
    await run(page, 'expect-text PanelMain/Day_Text 第2/40天');
});
