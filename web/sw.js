// The site's service worker: keeps the page and its files in a cache of this build, so that the page
// opens offline. A new build is a new worker (its cache name changes with the files), which fills its
// own cache, takes over and drops the caches of older builds.
'use strict';

const CACHE = 'tarvel-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which may still hold the older build.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('tarvel-') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  if (url.pathname.endsWith('/')) url.pathname += 'index.html';
  url.search = '';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(url.href))
    .then((kept) => kept || fetch(event.request)));
});
