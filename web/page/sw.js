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
const SHELL = ['./', 'index.html', 'page.js', 'platform.js', 'pondrel.js', 'pondrel.wasm',
  'manifest.webmanifest', 'privacy.html', 'icons/icon-192.png', 'icons/icon-512.png', 'package/files.json'];

async function packageFiles() {
  try {
    // Every list in the listing (the first files of each kind of start, the rest).
    const list = await (await fetch('package/files.json')).json();
    const files = new Set();
    for (const value of Object.values(list)) {
      if (Array.isArray(value)) for (const f of value) if (typeof f === 'string') files.add(`package/${f}`);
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
