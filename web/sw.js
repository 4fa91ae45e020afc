// Keeps the game's files so that, after one visit, the game starts with no network. Each build
// has its own cache (scripts/web writes the build's name below): a new build is fetched whole
// when the browser finds this file changed, then replaces the old cache. The saves are in
// IndexedDB, not here, so nothing of them is lost.
const BUILD = "facet-dev";
const FILES = [
  "./", "index.html", "facet.js", "facet.wasm", "facet.data", "manifest.webmanifest",
  "icons/icon-192.png", "icons/icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(BUILD)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: "reload"}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== BUILD).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  // The address's options (?host=none ...) do not make another page.
  event.respondWith(
    caches.open(BUILD)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
});
