// Puts the web build's site together: the page, the manifest, the icons drawn by the
// game's own icon tool, the engine's files and the service worker that keeps them all
// for offline play.
//
//     node web/build-site.mjs --engine build/web --icon-tool build/default/tools/icon/fortydays-icon \
//         --audio build/default/resources --audio-mp3 build/default/web-audio --out build/web/site
//
// The music and the sounds go beside the page (music/, sounds/), not into the engine's
// package: the page fetches them once the title is up.
//
// The service worker gets the list of files and a version made from their contents, so a
// rebuild that changes anything is installed on the next visit.

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync, inflateSync } from 'node:zlib';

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

function chunks(png) {
    const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    if (!png.subarray(0, 8).equals(signature)) throw new Error('not a PNG');
    const list = [];
    for (let at = 8; at < png.length; ) {
        const length = png.readUInt32BE(at);
        list.push({ type: png.toString('latin1', at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
        at += 12 + length;
    }
    return list;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(buffer) {
    let crc = 0xffffffff;
    for (const byte of buffer) crc = CRC_TABLE[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
}

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The icon tool stores its pixels uncompressed (it has no deflate of its own). For the
// download the same pixels are filtered row by row, each row with the PNG filter that
// leaves the smallest bytes, and deflated: the pictures stay exact.
export function recompressPng(png) {
    const list = chunks(png);
    const header = list.find((c) => c.type === 'IHDR').data;
    const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
    if (header[8] !== 8 || header[9] !== 6 || header[12] !== 0) throw new Error('expected an 8-bit RGBA PNG');
    const raw = inflateSync(Buffer.concat(list.filter((c) => c.type === 'IDAT').map((c) => c.data)));
    const stride = width * 4;
    const rows = [];
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        if (raw[y * (stride + 1)] !== 0) throw new Error('expected unfiltered rows');
        const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        let best = null;
        for (let filter = 0; filter < 5; ++filter) {
            const out = Buffer.alloc(stride + 1);
            out[0] = filter;
            let cost = 0;
            for (let x = 0; x < stride; ++x) {
                const a = x >= 4 ? row[x - 4] : 0, b = previous[x], c = x >= 4 ? previous[x - 4] : 0;
                const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
                out[x + 1] = (row[x] - predicted) & 0xff;
                cost += out[x + 1] < 128 ? out[x + 1] : 256 - out[x + 1];
            }
            if (!best || cost < best.cost) best = { cost, out };
        }
        rows.push(best.out);
        previous = row;
    }
    const kept = list.filter((c) => c.type !== 'IDAT' && c.type !== 'IEND');
    return Buffer.concat([
        png.subarray(0, 8),
        ...kept.map((c) => chunk(c.type, c.data)),
        chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

function drawIcons(iconTool, out) {
    const scratch = mkdtempSync(join(tmpdir(), 'fortydays-icons-'));
    try {
        execFileSync(iconTool, [scratch, '192', '512'], { stdio: 'inherit' });
        execFileSync(iconTool, ['--maskable', scratch, '192', '512'], { stdio: 'inherit' });
        for (const [name, [maskable, size]] of Object.entries(ICONS)) {
            const drawn = join(scratch, `fortydays-${maskable ? 'maskable-' : ''}${size}.png`);
            writeFileSync(join(out, name), recompressPng(readFileSync(drawn)));
        }
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
}

export function buildSite({ engine, iconTool, audio, audioMp3, out }) {
    for (const name of ENGINE_FILES)
        if (!existsSync(join(engine, name)))
            throw new Error(`${join(engine, name)} is missing: build the web preset first (cmake --preset web && cmake --build --preset web)`);
    if (!existsSync(iconTool)) throw new Error(`${iconTool} is missing: build the default preset first`);
    mkdirSync(join(out, 'icons'), { recursive: true });
    for (const name of PAGE_FILES) copyFileSync(join(here, name), join(out, name));
    for (const name of ENGINE_FILES) copyFileSync(join(engine, name), join(out, name));
    drawIcons(iconTool, out);
    // Each clip as Ogg and as MP3 under the same name; the page takes the one the browser
    // says it plays.
    const clips = [];
    for (const folder of ['Music', 'Sounds']) {
        const site = folder.toLowerCase();
        rmSync(join(out, site), { recursive: true, force: true });
        mkdirSync(join(out, site));
        for (const [from, extension] of [[audio, '.ogg'], [audioMp3, '.mp3']]) {
            const dir = join(from, folder);
            if (!existsSync(dir))
                throw new Error(
                    `${dir} is missing: build the default preset first` +
                        (extension === '.mp3' ? ' with lame installed (debian-packages.txt), which encodes the MP3 copies' : '')
                );
            for (const name of readdirSync(dir).filter((n) => n.endsWith(extension)).sort()) {
                copyFileSync(join(dir, name), join(out, site, name));
                clips.push(`${site}/${name}`);
            }
        }
    }

    const files = [...PAGE_FILES, ...Object.keys(ICONS), ...ENGINE_FILES, ...clips];
    const hash = createHash('sha256');
    for (const name of files) hash.update(name).update('\0').update(readFileSync(join(out, name)));
    const version = hash.update(readFileSync(join(here, 'sw.js'))).digest('hex').slice(0, 16);
    // './' is the address a player opens; it is index.html under another key.
    const header =
        `const OFFLINE_VERSION = ${JSON.stringify(version)};\n` +
        `const OFFLINE_FILES = ${JSON.stringify(['./', ...files], null, 4)};\n\n`;
    writeFileSync(join(out, 'sw.js'), header + readFileSync(join(here, 'sw.js'), 'utf8'));
    return { version, files: ['sw.js', ...files] };
}

function parseArgs(argv) {
    const options = {};
    for (let i = 0; i < argv.length; i += 2) {
        const key = { '--engine': 'engine', '--icon-tool': 'iconTool', '--audio': 'audio', '--audio-mp3': 'audioMp3', '--out': 'out' }[argv[i]];
        if (!key || argv[i + 1] === undefined) throw new Error(`unexpected argument ${argv[i]}`);
        options[key] = resolve(argv[i + 1]);
    }
    for (const [key, flag] of [['engine', '--engine'], ['iconTool', '--icon-tool'], ['audio', '--audio'], ['audioMp3', '--audio-mp3'], ['out', '--out']])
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
