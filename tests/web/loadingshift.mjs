// Nothing the page shows moves or changes once painted while it starts. On a slow network
// the loading screen is painted long before page.js arrives, and page.js then puts the
// screen's words in the browser's language and fits the canvas; neither may shift what is
// already on the screen (the browser's layout-shift entries stay empty) or paint the
// title anew (it is in the page's language from the first paint), in any of the page's
// languages.
//
//     node tests/web/loadingshift.mjs SITE_DIR

import { fail, launch, main, phonePage, waitReady } from './harness.mjs';

// DevTools' figures for a slow phone network: bytes per second and milliseconds.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) | 0, uploadThroughput: (750e3 / 8) | 0 };

await main('web.loadingshift', async ({ url, atExit }) => {
    for (const languages of [['en-US'], ['zh-TW'], ['zh-CN']]) {
        // A fresh profile each: a service worker kept from the last would serve page.js
        // at once.
        const { browser, close } = await launch();
        atExit(close);
        const page = await phonePage(browser, { languages });
        await page.evaluateOnNewDocument(() => {
            window.shifts = [];
            new PerformanceObserver((list) => {
                for (const entry of list.getEntries())
                    window.shifts.push({
                        at: Math.round(entry.startTime),
                        value: entry.value,
                        moved: entry.sources.map((s) => (s.node ? s.node.id || `${s.node.nodeName} "${(s.node.textContent || '').slice(0, 20)}"` : '?')),
                    });
            }).observe({ type: 'layout-shift', buffered: true });
            // The title as the page was parsed, before page.js (deferred) has run.
            document.addEventListener('readystatechange', () => {
                if (document.readyState === 'interactive') window.parsedTitle = document.querySelector('#loading h1')?.textContent;
            });
        });
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
        await page.goto(url, { waitUntil: 'load', timeout: 120000 });
        await waitReady(page, 120000);
        await page.evaluate(() => window.fortydays.firstFrame);
        const { shifts, parsedTitle, title, paintedBeforeScript } = await page.evaluate(() => ({
            shifts: window.shifts,
            parsedTitle: window.parsedTitle,
            title: document.querySelector('#loading h1').textContent,
            // The case this test is about: the screen was up before page.js ran.
            paintedBeforeScript:
                (performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? Infinity) <
                (performance.getEntriesByType('resource').find((e) => e.name.endsWith('/page.js'))?.responseEnd ?? 0),
        }));
        if (!paintedBeforeScript) fail(`${languages}: page.js arrived before the loading screen was painted, so nothing was tried`);
        if (shifts.length) fail(`${languages}: what was painted moved as the page started: ${JSON.stringify(shifts)}`);
        // The title is painted in the page's language at once, not changed into it when
        // page.js comes.
        if (parsedTitle !== title) fail(`${languages}: the loading screen showed "${parsedTitle}" until page.js made it "${title}"`);
        await close();
    }
});
