"use strict";
// Keeps the page for offline use: its files are cached when the worker is
// installed, and every request of the page's own origin is answered from
// the cache first. A page that changes changes this file too (the cache's
// name is the page's digest), and the page tells the reader when the new
// worker waits; it takes over when the reader reloads.
const cacheName = "lich-@DIGEST@";
const files = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "skip-waiting") {
    self.skipWaiting();
  }
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches.open(cacheName).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((cached) => cached || fetch(event.request))
    )
  );
});
