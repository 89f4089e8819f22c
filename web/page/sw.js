// Offline play after the first visit. Every file the game fetches is kept in one cache;
// the network is asked first (so a published update always arrives in one piece: the
// page, the script and the wasm of one build), the cache answers when there is no
// network or it does not answer in time.
'use strict';

const CACHE = 'pondrel-v1';
const NETWORK_WAIT_MS = 4000;
// The page and the whole package, cached at install so the next visit plays offline. The
// page registers this worker only after its own first fetches, so these requests are
// answered from the browser's HTTP cache or revalidated, not downloaded a second time.
// The page and the host fetch the gzip-packed copies where the browser unpacks gzip
// itself; the copy kept is the one they ask for.
const UNPACKS = typeof DecompressionStream === 'function';
const MODULE = UNPACKS ? ['pondrel.js.gz', 'pondrel.wasm.gz'] : ['pondrel.js', 'pondrel.wasm'];
const SHELL = ['./', 'index.html', 'page.js', 'platform.js', ...MODULE, 'manifest.webmanifest', 'privacy.html',
  'icons/icon-192.png', 'icons/icon-512.png', 'package/files.json'];

async function packageFiles() {
  try {
    const list = await (await fetch('package/files.json')).json();
    const packed = new Set(UNPACKS && Array.isArray(list.packed) ? list.packed : []);
    const files = new Set();
    // Every group of the listing (the first files of each kind of start, the rest).
    for (const key of ['first', 'firstNew', 'firstReturning', 'rest']) {
      for (const f of list[key] || []) files.add(`package/${f}${packed.has(f) ? '.gz' : ''}`);
    }
    return [...files];
  } catch (e) {
    return [];
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const files = SHELL.concat(await packageFiles());
    await Promise.all(files.map((url) => cache.add(url).catch(() => undefined)));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function fromNetwork(request) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('slow network')), NETWORK_WAIT_MS);
    fetch(request).then((response) => {
      clearTimeout(timer);
      resolve(response);
    }, (e) => {
      clearTimeout(timer);
      reject(e);
    });
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.headers.has('range')) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fromNetwork(request);
      if (response.ok && response.status === 200) cache.put(request, response.clone()).catch(() => undefined);
      return response;
    } catch (e) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      if (request.mode === 'navigate') {
        const page = await cache.match('index.html');
        if (page) return page;
      }
      return Response.error();
    }
  })());
});
