// The service worker: keeps every file of the program, so that after the first visit the
// drill starts with the network off. Each release names its own cache; a new one replaces the
// old when it takes over. It answers only requests for the program's own files.
'use strict';

const CACHE = 'tallyfox2-@VERSION@';
const FILES = [
  './',
  'index.html',
  'start.js',
  'tallyfox2.js',
  'tallyfox2.wasm',
  'tallyfox2.css',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  'fonts/tallyfox2-regular.woff2',
  'fonts/tallyfox2-bold.woff2',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
