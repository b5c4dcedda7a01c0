// The offline copy of the game. The build puts the list of files and a version made from
// their contents above this text (OFFLINE_FILES, OFFLINE_VERSION), so any change to any
// file changes this script, and the browser installs the new copy on the next visit.
'use strict';

const CACHE = 'fortydays-' + OFFLINE_VERSION;
// The audio comes in two formats; the page registers the worker with the one its browser
// plays (sw.js?audio=mp3), and only that one is kept.
const AUDIO = new URL(self.location.href).searchParams.get('audio') === 'mp3' ? '.mp3' : '.ogg';
const KEPT = OFFLINE_FILES.filter((file) => !/\.(ogg|mp3)$/.test(file) || file.endsWith(AUDIO));

self.addEventListener('install', (event) => {
    // Every file or none: a half-filled cache would start the game offline and then fail
    // on the first missing file. cache: 'no-cache' asks the server whether the copy the
    // page has just downloaded is still current, so the first visit does not download
    // the build twice, and a stale copy of an earlier build is never taken.
    event.waitUntil(
        caches
            .open(CACHE)
            .then((cache) => cache.addAll(KEPT.map((file) => new Request(file, { cache: 'no-cache' }))))
            .then(() => self.skipWaiting())
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((keys) => Promise.all(keys.filter((key) => key.startsWith('fortydays-') && key !== CACHE).map((key) => caches.delete(key))))
            .then(() => self.clients.claim())
    );
});

// Cache first for the build's own files; the address's query (?seed=N) does not make
// another page. Anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(
        caches.open(CACHE).then((cache) =>
            cache
                .match(request.mode === 'navigate' ? './' : request, { ignoreSearch: true })
                .then((cached) => cached || fetch(request))
        )
    );
});
