// The page's service worker: it keeps the page, its scripts, its WebAssembly, its icons and
// its manifest in one cache named after the version, and serves them from there, so that the
// game starts with no server after one visit. The build writes zfCacheName and zfFiles (each
// file's SHA-256) above this text.
//
// A new version is fetched in the background while the old one plays. Its files are stored
// only when every one of them is of that version (a server caught halfway through an update
// gives nothing), and it takes over when no page of the old version is left open, at the
// game's next start, never during a game; the caches of older versions go then. The page never gets a script of
// one version and WebAssembly of another: everything comes from the one cache of the worker
// that controls it.

const zfCachePrefix = 'zentaflorix-';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Every file of this version, checked, or nothing at all.
async function fillCache() {
  const checked = [];
  for (const [name, sha256] of Object.entries(zfFiles)) {
    const response = await fetch(new Request(name, { cache: 'no-cache' }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const bytes = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== sha256) {
      throw new Error(`${name} is not of this version`);
    }
    checked.push([name, new Response(bytes, { headers: response.headers })]);
  }
  const cache = await caches.open(zfCacheName);
  try {
    await Promise.all(checked.map(([name, response]) => cache.put(name, response)));
  } catch (error) {
    await caches.delete(zfCacheName);
    throw error;
  }
}

async function removeOldCaches() {
  for (const name of await caches.keys()) {
    if (name.startsWith(zfCachePrefix) && name !== zfCacheName) await caches.delete(name);
  }
  await self.clients.claim();
}

// The file of this version a request asks for, or null for anything else (the README, the
// licences, another site).
function fileOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(zfFiles, name) ? name : null;
}

async function fromCache(name, request) {
  const cache = await caches.open(zfCacheName);
  return (await cache.match(name)) || fetch(request);
}

self.addEventListener('install', (event) => event.waitUntil(fillCache()));
self.addEventListener('activate', (event) => event.waitUntil(removeOldCaches()));
self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (name) event.respondWith(fromCache(name, event.request));
});
