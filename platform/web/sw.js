// sw.js -- the page's offline worker: this build's files kept on the first visit, served from there, replaced whole by the next build
'use strict';

// Filled in by stage_page.cmake: the cache is named after the content of this build's files, so
// a new build is a new worker with a cache of its own, and the old one's is deleted.
const CACHE = '@PUNYURA_CACHE@';
const FILES = @PUNYURA_FILES@;

self.addEventListener('install', (event) => {
  // Fresh from the server, not from the browser's HTTP cache, which may hold the build before.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((name) => new Request(name, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('punyura-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the page itself whatever its query, which carries the test
// hooks); anything else, or a file the cache lacks, from the network. Another page of the same
// site stays itself.
const PAGE = new URL('./', self.location).pathname;
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const page = url.pathname === PAGE || url.pathname === PAGE + 'index.html';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? './' : request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
