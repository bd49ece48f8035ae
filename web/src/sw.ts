// The page's service worker: it keeps the page's own files, so that a page
// once opened works offline and installs as an app.  A new build has a new
// cache name (its files' digest) and drops the old caches.  It answers only
// requests for the page's own origin, and only from what the build lists.
declare const TOLVANE_CACHE: string;
declare const TOLVANE_FILES: string[];

const worker = self as unknown as ServiceWorkerGlobalScope;

worker.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(TOLVANE_CACHE)
      .then((cache) => cache.addAll(TOLVANE_FILES))
      .then(() => worker.skipWaiting()),
  );
});

worker.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n !== TOLVANE_CACHE).map((n) => caches.delete(n))))
      .then(() => worker.clients.claim()),
  );
});

worker.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== worker.location.origin) return;
  // The page's address with or without a lesson's query is the page.
  const scope = new URL(worker.registration.scope);
  const key = url.pathname === scope.pathname ? new Request(scope.href) : event.request;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        // Fresh files when the network is there; the cached ones otherwise.
        if (response.ok && TOLVANE_FILES.some((f) => new URL(f, scope).pathname === url.pathname)) {
          const copy = response.clone();
          void caches.open(TOLVANE_CACHE).then((cache) => cache.put(key, copy));
        }
        return response;
      })
      .catch(() => caches.match(key, { ignoreSearch: true }).then((hit) => hit ?? Response.error())),
  );
});
