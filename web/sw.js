// The page's service worker: keeps one build's files in a cache named by the build's version, so
// the game starts offline after the first visit. A newer build's worker installs its own cache and
// waits; the page lets it take over at its next start, before the game runs.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'ballpour-' + VERSION;
// Kept at install: what every start needs.
const FILES = @FILES@;
// Kept once fetched: what only some players need (the CJK fonts).
const LATER = ['cjk.js', 'cjk.data'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('ballpour-') && name !== CACHE)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', event => {
  if (event.data === 'take-over')
    self.skipWaiting();
});

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin)
    return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : '';
  if (name === '' || request.mode === 'navigate')
    name = 'index.html';
  if (!FILES.includes(name) && !LATER.includes(name))
    return;
  event.respondWith(caches.open(CACHE).then(cache => cache.match(name).then(kept => {
    if (kept)
      return kept;
    return fetch(request).then(response => {
      if (response.ok && LATER.includes(name))
        cache.put(name, response.clone());
      return response;
    });
  })));
});
