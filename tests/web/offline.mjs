// A second visit needs no network: after one visit has installed the service worker, the
// server is stopped and the browser put offline, and a reload still starts the game and
// plays it, music included. Also checks what an installable web app needs: a manifest with the game's
// name, portrait orientation and icons the phone can fetch.
//
//     node tests/web/offline.mjs SITE_DIR

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fail, launch, main, openGame, phonePage, run, until } from './harness.mjs';

await main('web.offline', async ({ site, url, server, atExit }) => {
    const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
    if (manifest.name !== '四十天' || manifest.orientation !== 'portrait') fail(`manifest: ${JSON.stringify(manifest)}`);
    // The installed app is named in each of the game's languages.
    const translated = manifest.translations || {};
    if (translated.en?.name !== 'Forty Days' || translated['zh-TW']?.name !== '四十天')
        fail(`manifest translations: ${JSON.stringify(translated)}`);
    for (const size of ['192x192', '512x512'])
        for (const purpose of ['any', 'maskable'])
            if (!manifest.icons.some((i) => i.sizes === size && i.purpose === purpose)) fail(`manifest has no ${purpose} icon of ${size}`);

    const { browser, close } = await launch();
    atExit(close);
    const page = await phonePage(browser);
    await openGame(page, url);
    // Installed and in charge of the page: every file is in the cache by then (install
    // succeeds only once all are stored).
    await page
        .waitForFunction(() => navigator.serviceWorker?.controller?.state === 'activated', { timeout: 20000 })
        .catch(() => fail('no service worker took charge of the page'));
    const icons = await page.evaluate(async (list) => {
        const sizes = [];
        for (const icon of list) {
            const image = new Image();
            image.src = icon.src;
            await image.decode();
            sizes.push(`${image.naturalWidth}x${image.naturalHeight}`);
        }
        return sizes;
    }, manifest.icons);
    manifest.icons.forEach((icon, i) => {
        if (icons[i] !== icon.sizes) fail(`${icon.src} is ${icons[i]}, the manifest says ${icon.sizes}`);
    });

    // No network at all: the server is gone and the browser is offline.
    await server.close();
    await page.setOfflineMode(true);
    const served = [];
    page.on('response', (response) => served.push(`${response.url()} ${response.fromServiceWorker() ? 'cache' : 'network'}`));
    await openGame(page, url);
    await until(page, 'expect-open PanelTitle');
    await run(page, 'click PanelTitle/NewGameButton\nexpect-open PanelStory');
    // The audio, fetched beside the package, was kept too: the music plays offline.
    await page
        .waitForFunction(() => Object.values(window.Module.fortydaysAudio.voices).some((v) => v.node && v.loop), { timeout: 20000 })
        .catch(() => fail(`offline, no music plays\n${page.log.join('\n')}`));
    if (!served.some((line) => /\/music\/.*\.ogg cache$/.test(line))) fail(`offline, the music did not come from the cache:\n${served.join('\n')}`);
    const fromNetwork = served.filter((line) => line.endsWith(' network'));
    if (fromNetwork.length) fail(`offline, yet these came from the network:\n${fromNetwork.join('\n')}`);
});
