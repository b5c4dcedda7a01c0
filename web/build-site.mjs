// Puts the web build's site together: the page, the manifest, the icons drawn by the
// game's own icon tool, the engine's files and the service worker that keeps them all
// for offline play.
//
//     node web/build-site.mjs --engine build/web --icon-tool build/default/tools/icon/fortydays-icon --out build/web/site
//
// The service worker gets the list of files and a version made from their contents, so a
// rebuild that changes anything is installed on the next visit.

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// What the engine's web build leaves in its build folder (engine/platform/web).
export const ENGINE_FILES = ['fortydays.js', 'fortydays.wasm', 'fortydays.data'];
const PAGE_FILES = ['index.html', 'page.js', 'manifest.webmanifest'];
// name in the site -> [maskable, size]
const ICONS = {
    'icons/icon-192.png': [false, 192],
    'icons/icon-512.png': [false, 512],
    'icons/icon-maskable-192.png': [true, 192],
    'icons/icon-maskable-512.png': [true, 512],
};

function drawIcons(iconTool, out) {
    const scratch = mkdtempSync(join(tmpdir(), 'fortydays-icons-'));
    try {
        execFileSync(iconTool, [scratch, '192', '512'], { stdio: 'inherit' });
        execFileSync(iconTool, ['--maskable', scratch, '192', '512'], { stdio: 'inherit' });
        for (const [name, [maskable, size]] of Object.entries(ICONS)) {
            const drawn = join(scratch, `fortydays-${maskable ? 'maskable-' : ''}${size}.png`);
            copyFileSync(drawn, join(out, name));
        }
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
}

export function buildSite({ engine, iconTool, out }) {
    for (const name of ENGINE_FILES)
        if (!existsSync(join(engine, name)))
            throw new Error(`${join(engine, name)} is missing: build the web preset first (cmake --preset web && cmake --build --preset web)`);
    if (!existsSync(iconTool)) throw new Error(`${iconTool} is missing: build the default preset first`);
    mkdirSync(join(out, 'icons'), { recursive: true });
    for (const name of PAGE_FILES) copyFileSync(join(here, name), join(out, name));
    for (const name of ENGINE_FILES) copyFileSync(join(engine, name), join(out, name));
    drawIcons(iconTool, out);

    const files = [...PAGE_FILES, ...Object.keys(ICONS), ...ENGINE_FILES];
    const hash = createHash('sha256');
    for (const name of files) hash.update(name).update('\0').update(readFileSync(join(out, name)));
    const version = hash.update(readFileSync(join(here, 'sw.js'))).digest('hex').slice(0, 16);
    // './' is the address a player opens; it is index.html under another key.
    const header =
        `// SPDX-License-Identifier: MIT\n` +
        `const OFFLINE_VERSION = ${JSON.stringify(version)};\n` +
        `const OFFLINE_FILES = ${JSON.stringify(['./', ...files], null, 4)};\n\n`;
    writeFileSync(join(out, 'sw.js'), header + readFileSync(join(here, 'sw.js'), 'utf8'));
    return { version, files: ['sw.js', ...files] };
}

function parseArgs(argv) {
    const options = {};
    for (let i = 0; i < argv.length; i += 2) {
        const key = { '--engine': 'engine', '--icon-tool': 'iconTool', '--out': 'out' }[argv[i]];
        if (!key || argv[i + 1] === undefined) throw new Error(`unexpected argument ${argv[i]}`);
        options[key] = resolve(argv[i + 1]);
    }
    for (const [key, flag] of [['engine', '--engine'], ['iconTool', '--icon-tool'], ['out', '--out']])
        if (!options[key]) throw new Error(`missing ${flag}`);
    return options;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    try {
        const { version, files } = buildSite(parseArgs(process.argv.slice(2)));
        console.log(`site ${version}: ${files.length} files`);
    } catch (error) {
        console.error(`build-site.mjs: ${error.message}`);
        process.exit(1);
    }
}
