// Lighthouse (pinned in package.json) run on the served site as a phone would be audited:
// its command line with its defaults (mobile form factor, simulated slow-4G and 4x CPU
// throttling) on Debian's Chromium, headless. Shared by the web test and the benchmark.

import { execFile } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

const require = createRequire(import.meta.url);
const LIGHTHOUSE = join(dirname(require.resolve('lighthouse/package.json')), 'cli', 'index.js');
export const LIGHTHOUSE_VERSION = require('lighthouse/package.json').version;

// The report of one run, its categories limited to `categories` (ids such as
// 'accessibility', 'best-practices', 'performance').
export function lighthouse(url, categories) {
    // Chromium's sandbox refuses to run as root, as in the other web tests.
    const chromeFlags = ['--headless=new', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
    const args = [
        LIGHTHOUSE,
        url,
        '--output=json',
        '--output-path=stdout',
        '--quiet',
        `--only-categories=${categories.join(',')}`,
        `--chrome-flags=${chromeFlags.join(' ')}`,
    ];
    const env = { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium' };
    return new Promise((resolve, reject) => {
        execFile(process.execPath, args, { env, maxBuffer: 256 * 1024 * 1024, timeout: 300000 }, (error, stdout, stderr) => {
            if (error) {
                reject(new Error(`lighthouse failed: ${error.message}\n${stderr}`));
                return;
            }
            try {
                const report = JSON.parse(stdout);
                if (report.runtimeError) throw new Error(`${report.runtimeError.code}: ${report.runtimeError.message}`);
                resolve(report);
            } catch (parseError) {
                reject(new Error(`lighthouse gave no report: ${parseError.message}\n${stderr}`));
            }
        });
    });
}

// A category's score out of 100 (null when Lighthouse could not score it).
export function score(report, category) {
    const value = report.categories[category]?.score;
    return typeof value === 'number' ? Math.round(value * 100) : null;
}

// The audits that cost a category points, as "id (score): title — what was found".
export function losses(report, category) {
    const out = [];
    for (const ref of report.categories[category]?.auditRefs ?? []) {
        const audit = report.audits[ref.id];
        if (!ref.weight || !audit || audit.score === null || audit.score >= 1) continue;
        const items = (audit.details?.items ?? [])
            .slice(0, 5)
            .map((item) => item.node?.snippet || item.source?.url || item.url || item.description || JSON.stringify(item).slice(0, 160));
        out.push(`${ref.id} (${audit.score}): ${audit.title}${audit.displayValue ? ` [${audit.displayValue}]` : ''}${items.length ? ' — ' + items.join('; ') : ''}`);
    }
    return out;
}
