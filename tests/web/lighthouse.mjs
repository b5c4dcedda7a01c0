// Lighthouse's phone audit of the served site: its accessibility and best-practice checks
// look at what the page is (names, contrast, the viewport, the document's language and
// title, console errors, deprecated calls), not at how fast this machine happens to be,
// so they hold the page to its marks here. The performance score moves with the
// machine's load and lives in the benchmark (bench/web/measure.mjs).
//
// The site is served over plain HTTP from 127.0.0.1, which browsers count as a secure
// origin (the service worker registers there as over HTTPS), and so does Lighthouse's
// HTTPS check. Its check that HTTP redirects to HTTPS does not apply to a local address,
// and the header checks (content security policy, HSTS, origin isolation, framing) are
// only informative: they are the real web server's to send, not this test server's.
//
//     node tests/web/lighthouse.mjs SITE_DIR

import { fail, main } from './harness.mjs';
import { LIGHTHOUSE_VERSION, lighthouse, losses, score } from './lighthouse-audit.mjs';

// category -> the least score out of 100
const MARKS = { accessibility: 95, 'best-practices': 100 };

await main('web.lighthouse', async ({ url }) => {
    const report = await lighthouse(url, Object.keys(MARKS));
    const failures = [];
    for (const [category, least] of Object.entries(MARKS)) {
        const got = score(report, category);
        console.log(`lighthouse ${LIGHTHOUSE_VERSION} ${category}: ${got}`);
        if (got === null || got < least)
            failures.push(`${category} ${got} (at least ${least}):\n  ${losses(report, category).join('\n  ') || 'no audit named'}`);
    }
    if (failures.length) fail(failures.join('\n'));
});
