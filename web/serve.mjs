// A small static server for the web build: the right MIME types (the browser compiles
// .wasm while it downloads only when it is served as application/wasm), gzip or brotli
// as the browser asks, and no caching headers of its own, since the service worker keeps
// the offline copy.
//
//     node web/serve.mjs [--root DIR] [--host 127.0.0.1] [--port 8040]
//
// It prints the address on its first line. As a module, startServer() serves the same
// way from a test or a benchmark and gives back the address and a close().

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlibConstants, gzipSync } from 'node:zlib';

export const MIME_TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ogg': 'audio/ogg',
    '.mp3': 'audio/mpeg',
    '.txt': 'text/plain; charset=utf-8',
};

// Pictures and sounds are compressed already; squeezing them again only costs time.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.data', '.svg', '.txt']);

// The encoding a server would pick from the request's Accept-Encoding: brotli when the
// browser takes it (browsers offer it on secure origins, which include 127.0.0.1), else gzip.
export function pickEncoding(acceptEncoding) {
    const offered = new Set(
        String(acceptEncoding || '')
            .split(',')
            .map((part) => part.split(';')[0].trim().toLowerCase())
    );
    if (offered.has('br')) return 'br';
    if (offered.has('gzip')) return 'gzip';
    return 'identity';
}

// Brotli's best quality takes about a second a megabyte; past a few megabytes the
// server settles for a quick level, as servers compressing on the fly do.
const BROTLI_BEST_UP_TO = 4 << 20;

export function compress(body, encoding) {
    if (encoding === 'br')
        return brotliCompressSync(body, {
            params: {
                [zlibConstants.BROTLI_PARAM_QUALITY]: body.length <= BROTLI_BEST_UP_TO ? 11 : 5,
                [zlibConstants.BROTLI_PARAM_SIZE_HINT]: body.length,
            },
        });
    if (encoding === 'gzip') return gzipSync(body, { level: 9 });
    return body;
}

// The file under root that a request path names, or null when it would leave root.
export function fileFor(root, urlPath) {
    let path;
    try {
        path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
    } catch {
        return null;
    }
    if (path.includes('\0')) return null;
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    return file === root || file.startsWith(root + sep) ? file : null;
}

// `sent` counts what went out on the wire, headers and bodies, by request path; the
// benchmark reads it as the download a first visit costs.
export async function startServer({ root, host = '127.0.0.1', port = 0, log = () => {} }) {
    root = resolve(root);
    // Compressed bodies by file, encoding and modification time: the wasm takes a moment
    // at brotli's best quality, and a test run asks for it many times.
    const cache = new Map();

    async function body(file, encoding) {
        const info = await stat(file);
        if (!info.isFile()) return null;
        const key = `${file}\n${encoding}\n${info.mtimeMs}\n${info.size}`;
        let data = cache.get(key);
        if (!data) {
            data = compress(await readFile(file), encoding);
            cache.set(key, data);
        }
        // One tag per file version and encoding, so that a revalidation (the service
        // worker's, after the page's own download) costs a 304 and no second body.
        return { data, tag: `"${info.size.toString(36)}-${Math.round(info.mtimeMs).toString(36)}-${encoding}"` };
    }

    const sent = new Map();
    const count = (path, bytes) => sent.set(path, (sent.get(path) || 0) + bytes);

    const server = createServer(async (request, response) => {
        const path = (request.url || '/').split('?')[0];
        const reply = (status, headers, data) => {
            response.writeHead(status, headers);
            response.end(request.method === 'HEAD' ? undefined : data);
            // The status line and headers as Node wrote them, and the body.
            count(path, Buffer.byteLength(response._header || '') + (data ? data.length : 0));
        };
        const file = fileFor(root, request.url || '/');
        if (!file || (request.method !== 'GET' && request.method !== 'HEAD')) {
            reply(file ? 405 : 403, {}, null);
            return;
        }
        const type = MIME_TYPES[extname(file).toLowerCase()] || 'application/octet-stream';
        const encoding = COMPRESSIBLE.has(extname(file).toLowerCase())
            ? pickEncoding(request.headers['accept-encoding'])
            : 'identity';
        let found;
        try {
            found = await body(file, encoding);
        } catch {
            found = null;
        }
        if (!found) {
            log(`404 ${request.url}`);
            reply(404, { 'Content-Type': 'text/plain; charset=utf-8' }, Buffer.from('not found\n'));
            return;
        }
        const headers = {
            'Content-Type': type,
            'Cache-Control': 'no-cache',
            ETag: found.tag,
            Vary: 'Accept-Encoding',
            'X-Content-Type-Options': 'nosniff',
        };
        if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
        if (request.headers['if-none-match'] === found.tag) {
            reply(304, headers, null);
            log(`304 ${request.url}`);
            return;
        }
        headers['Content-Length'] = found.data.length;
        reply(200, headers, found.data);
        log(`200 ${request.url} ${encoding} ${found.data.length}`);
    });
    // Open keep-alive sockets would hold close() back until the browser lets them go.
    const sockets = new Set();
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    await new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, host, done);
    });
    const address = server.address();
    return {
        url: `http://${host}:${address.port}/`,
        sent,
        close: () =>
            new Promise((done) => {
                server.close(() => done());
                for (const socket of sockets) socket.destroy();
            }),
    };
}

function parseArgs(argv) {
    const options = { root: '.', host: '127.0.0.1', port: 8040 };
    for (let i = 0; i < argv.length; i += 2) {
        const [flag, value] = [argv[i], argv[i + 1]];
        if (value === undefined) throw new Error(`${flag} needs a value`);
        if (flag === '--root') options.root = value;
        else if (flag === '--host') options.host = value;
        else if (flag === '--port') options.port = Number(value);
        else throw new Error(`unknown option ${flag}`);
    }
    if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
        throw new Error('--port needs a number from 0 to 65535');
    return options;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    let options;
    try {
        options = parseArgs(process.argv.slice(2));
    } catch (error) {
        console.error(`serve.mjs: ${error.message}\nusage: node web/serve.mjs [--root DIR] [--host H] [--port N]`);
        process.exit(2);
    }
    let url;
    try {
        ({ url } = await startServer({ ...options, log: (line) => console.error(line) }));
    } catch (error) {
        if (error.code === 'EADDRINUSE') {
            const host = options.host === '127.0.0.1' ? '' : `--host ${options.host} `;
            console.error(
                `serve.mjs: port ${options.port} on ${options.host} is taken (another server, or this one still running).\n` +
                    `  Pick another:          bash scripts/web.sh ${host}${options.port + 1}\n` +
                    `  Let the system pick:   bash scripts/web.sh ${host}0\n` +
                    `  See what holds it:     ss -ltnp 'sport = :${options.port}'`
            );
            process.exit(1);
        }
        if (error.code === 'EADDRNOTAVAIL') {
            console.error(`serve.mjs: ${options.host} is not an address of this machine; 0.0.0.0 listens on all of them`);
            process.exit(1);
        }
        throw error;
    }
    console.log(url);
    // Listening on every interface: the addresses a phone on the same network can open.
    if (options.host === '0.0.0.0' || options.host === '::') {
        const port = new URL(url).port;
        for (const list of Object.values(networkInterfaces()))
            for (const a of list ?? [])
                if (!a.internal && a.family === 'IPv4') console.log(`on this network: http://${a.address}:${port}/`);
    }
}
