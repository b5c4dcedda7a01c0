// Records of the browser's storage that the page would never write are kept, not
// replaced. Each case plants one record under the save's key before the game opens (a
// mode that is no file, contents that are no bytes), and the game, once it has started
// and stored again, must have set it aside as save.son.bad holding what the record held,
// as the desktop keeps a damaged save.son; a record outside the data folder is left as
// it was, and a save as earlier builds stored it is read.
//
//     node tests/web/tampered.mjs SITE_DIR

import { fail, launch, main, openGame, phonePage, readStore, run, settled, until } from './harness.mjs';

const SAVE = '/data/save.son';
const SET_ASIDE = '浏览器存储中的 /data/save.son 不是可读的文件：';
const bytes = (text) => ({ bytes: text });

// `contents` is built in the page: { bytes: TEXT } a Uint8Array of TEXT in UTF-8
// (`padded`: a view into the middle of a larger buffer).
const CASES = [
    { name: 'a symlink', key: SAVE, mode: 0o120777, contents: bytes('ab'), kept: [SET_ASIDE, '"mode":41471', '"contents":[97,98]'] },
    { name: 'a FIFO', key: SAVE, mode: 0o10644, contents: bytes('ab'), kept: [SET_ASIDE, '"mode":4516', '"contents":[97,98]'] },
    { name: 'null contents', key: SAVE, mode: 0o100644, contents: null, kept: [SET_ASIDE, '"contents":null'] },
    { name: 'a number', key: SAVE, mode: 0o100644, contents: 12345, kept: [SET_ASIDE, '"contents":12345'] },
    { name: 'an object', key: SAVE, mode: 0o100644, contents: { planted: 'here' }, kept: [SET_ASIDE, '"contents":{"planted":"here"}'] },
    { name: 'no mode', key: SAVE, mode: null, contents: bytes('ab'), kept: [SET_ASIDE, '"contents":[97,98]'] },
    // A file as the page stores one, that is no save: kept byte for byte.
    { name: 'a damaged file', key: SAVE, mode: 0o100644, contents: bytes('not a save'), exact: 'not a save' },
    // As earlier builds stored a save: a view into a larger buffer. Read, not set aside.
    {
        name: 'a save of an earlier build',
        key: SAVE,
        mode: 0o100644,
        contents: { bytes: '{"SaveActor":["List<Actor>"],"CloseMusic":true,"FullName":"Dictionary<string,any>"}', padded: true },
        reads: 'expect-inactive PanelConfig/Music_Toggle/On',
    },
    { name: 'outside the folder', key: '/data/../elsewhere', mode: 0o100644, contents: 7, untouched: true },
];

async function plant(page, c) {
    await page.evaluate(async (c) => {
        const db = await new Promise((done, failed) => {
            const request = indexedDB.open('/data', 21);
            request.onupgradeneeded = () => {
                const files = request.result.createObjectStore('FILE_DATA');
                files.createIndex('timestamp', 'timestamp', { unique: false });
            };
            request.onsuccess = () => done(request.result);
            request.onerror = () => failed(request.error);
        });
        let contents = c.contents;
        if (contents && typeof contents === 'object' && 'bytes' in contents) {
            const text = new TextEncoder().encode(contents.bytes);
            if (contents.padded) {
                const buffer = new Uint8Array(text.length + 64).fill(0x5b);
                buffer.set(text, 16);
                contents = buffer.subarray(16, 16 + text.length);
            } else {
                contents = text;
            }
        }
        const record = { timestamp: new Date(1000), contents };
        if (c.mode !== null) record.mode = c.mode;
        await new Promise((done, failed) => {
            const t = db.transaction('FILE_DATA', 'readwrite');
            t.objectStore('FILE_DATA').put(record, c.key);
            t.oncomplete = done;
            t.onabort = () => failed(t.error);
        });
        db.close();
    }, c);
}

async function storedRecord(page, key) {
    return page.evaluate(async (key) => {
        const db = await new Promise((done) => {
            const request = indexedDB.open('/data');
            request.onsuccess = () => done(request.result);
        });
        const value = await new Promise((done) => {
            const request = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
            request.onsuccess = () => done(request.result);
        });
        db.close();
        return value === undefined ? 'none' : JSON.stringify(value.contents);
    }, key);
}

await main('web.tampered', async ({ url }) => {
    for (const c of CASES) {
        const chromium = await launch();
        try {
            const page = await phonePage(chromium.browser);
            await page.goto(`${url}manifest.webmanifest`);
            await plant(page, c);
            await openGame(page, url);
            await until(page, 'expect-open PanelTitle');
            if (c.reads) {
                await run(page, `click PanelTitle/OptionsButton\n${c.reads}`);
                if (page.log.some((line) => line.includes('存档无法使用'))) fail(`${c.name}: the save was set aside:\n${page.log.join('\n')}`);
                continue;
            }
            // One more write after the start, so that whatever the start left is stored.
            await run(page, 'click PanelTitle/OptionsButton\nclick PanelConfig/Music_Toggle');
            await settled(page);
            const store = await readStore(page);
            const where = `${c.name}: `;
            if (!store[SAVE] || !store[SAVE].toString('utf8').includes('CloseMusic'))
                fail(`${where}the game's own save was not stored: ${Object.keys(store).join(', ')}`);
            if (c.untouched) {
                const left = await storedRecord(page, c.key);
                if (left !== JSON.stringify(c.contents)) fail(`${where}the record was changed: ${left}`);
                continue;
            }
            const bad = store[`${SAVE}.bad`];
            if (!bad || !bad.length) fail(`${where}nothing kept as save.son.bad (files: ${Object.keys(store).join(', ')})\n${page.log.join('\n')}`);
            const text = bad.toString('utf8');
            if (c.exact !== undefined && text !== c.exact) fail(`${where}save.son.bad holds ${JSON.stringify(text)}`);
            for (const part of c.kept || []) if (!text.includes(part)) fail(`${where}save.son.bad lacks ${part}:\n${text}`);
            if (!page.log.some((line) => line.includes('存档无法使用'))) fail(`${where}no warning of the set-aside save:\n${page.log.join('\n')}`);
        } finally {
            await chromium.close();
        }
    }
});
