// The page's service worker (the build puts VERSION, KEPT and MUSIC before this code). It keeps
// this version's files in a cache of its own and answers from it, so after one visit the game
// starts and plays with no network, and a visit asks the network for nothing but this script.
// - KEPT: the page and every file it loads; their names carry their content's hash, so a file
//   of that name is the same in any version's cache, and a new version takes what it shares
//   with the old one from there instead of the network.
// - MUSIC: each track is kept the first time it plays (or from the browser's cache, where it
//   played before the worker was in charge), and the rest one by one when the page asks.
// A new version installs beside the running one and takes over only once no tab of the old one
// is open (the browser's rule while no worker skips waiting): tabs never mix two versions'
// files, and two tabs open at once always run the same version.
const CACHE = `bastiron-${VERSION}`;
const scope = new URL(self.registration.scope);
const page = new URL('./', scope).href;
const hrefOf = url => new URL(url, scope).href;
const kept = new Set(KEPT.map(hrefOf));
const music = new Set(MUSIC.map(hrefOf));
// The page and the manifest keep their names from version to version; the rest are by content.
const unversioned = new Set([page, hrefOf('manifest.webmanifest')]);

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all([...kept].map(async href => {
      let response = unversioned.has(href) ? null : await caches.match(href);
      if (!response) {
        response = await fetch(href, {cache: unversioned.has(href) ? 'no-cache' : 'default'});
        if (!response.ok) throw new Error(`${href}: ${response.status}`);
        // A host caught between two versions may hand out the other's page: not kept.
        if (href === page && !(await response.clone().text()).includes(VERSION))
          throw new Error('the page is of another version than this worker');
      }
      await cache.put(href, response);
    }));
    // Tracks played before a worker was in charge (the first visit) are in the browser's own
    // cache: kept too, without asking the network.
    await Promise.all([...music].map(async href => {
      try {
        const response = (await caches.match(href)) || (await fetch(href, {cache: 'only-if-cached', mode: 'same-origin'}));
        if (response.ok) await cache.put(href, response);
      } catch (e) { /* not played yet: kept when it first plays */ }
    }));
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const name of await caches.keys()) {
      if (name === CACHE || !name.startsWith('bastiron-')) continue;
      // The tracks this version shares with an older one stay kept.
      const old = await caches.open(name);
      for (const request of await old.keys()) {
        if (music.has(request.url)) await cache.put(request, await old.match(request));
      }
      await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// Asked by the page once the game's data is in: every track not kept yet, one at a time, so that
// the game plays with its music offline too.
async function keepMusic() {
  const cache = await caches.open(CACHE);
  for (const href of music) {
    if (await cache.match(href)) continue;
    try {
      const response = await fetch(href);
      if (response.ok) await cache.put(href, response);
    } catch (e) {
      return;  // the network went: the next visit goes on
    }
  }
}
self.addEventListener('message', event => {
  if (event.data === 'keep-music') event.waitUntil(keepMusic());
});

async function fromCache(href) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(href);
  if (hit) return hit;
  const response = await fetch(href);
  if (response.ok && music.has(href)) await cache.put(href, response.clone());
  return response;
}

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  const href = url.origin + url.pathname;
  if (request.mode === 'navigate' && (href === page || href === hrefOf('index.html'))) {
    event.respondWith(fromCache(page));
  } else if (kept.has(href) || music.has(href)) {
    event.respondWith(fromCache(href));
  }
});
