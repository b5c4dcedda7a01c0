// A new build reaches a player who has the page open: the service worker finds it, the
// page says 新版本已就绪, and a tap on the notice reloads into the new build. A first
// visit (nothing to replace) shows no notice.
//
//     node tests/web/update.mjs SITE_DIR

import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fail, launch, openGame, phonePage, siteFromArgs, until, waitReady } from './harness.mjs';
import { startServer } from '../../web/serve.mjs';

const site = siteFromArgs();
const copy = mkdtempSync(join(tmpdir(), 'fortydays-update-'));
cpSync(site, copy, { recursive: true });
const server = await startServer({ root: copy });
const { browser, close } = await launch();
const notice = (page) => page.evaluate(() => document.getElementById('update')?.textContent ?? null);
try {
    const page = await phonePage(browser);
    await openGame(page, server.url);
    await page.waitForFunction(() => navigator.serviceWorker?.controller?.state === 'activated', { timeout: 60000 });
    await until(page, 'expect-open PanelTitle');
    await new Promise((done) => setTimeout(done, 500));
    if ((await notice(page)) !== null) fail('a first visit announced a new build');

    // The next build: another page and the worker's version that goes with it.
    const marker = 'next-build-' + Date.now();
    writeFileSync(join(copy, 'index.html'), readFileSync(join(copy, 'index.html'), 'utf8').replace('</body>', `<!-- ${marker} -->\n</body>`));
    const sw = readFileSync(join(copy, 'sw.js'), 'utf8');
    writeFileSync(join(copy, 'sw.js'), sw.replace(/const OFFLINE_VERSION = "([^"]+)"/, (_, v) => `const OFFLINE_VERSION = "${v}-next"`));
    // The page looks again when it is shown; the test asks the worker directly.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => document.getElementById('update'), { timeout: 60000 }).catch(() =>
        fail(`no notice of the new build\n${page.log.join('\n')}`)
    );
    const text = await notice(page);
    if (!text.includes('新版本已就绪')) fail(`the notice says "${text}"`);
    const box = await page.$eval('#update', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2, height: r.height };
    });
    if (box.height < 48) fail(`the notice is ${box.height} px tall, too small for a finger`);
    await page.touchscreen.tap(box.x, box.y);
    await page
        .waitForFunction((m) => document.documentElement.outerHTML.includes(m), { timeout: 60000, polling: 100 }, marker)
        .catch(() => fail('the tap did not bring the new build'));
    await waitReady(page);
    await until(page, 'expect-open PanelTitle');
    console.log('web.update: passed');
} catch (error) {
    console.error(`web.update: FAILED\n${error.stack || error}`);
    process.exitCode = 1;
} finally {
    await close();
    await server.close();
    rmSync(copy, { recursive: true, force: true });
}
