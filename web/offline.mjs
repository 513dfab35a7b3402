// The page offline and installable: a web app manifest with the project's icons, and a
// service worker that keeps every file of this build (page, module, help) in a cache of
// its own version. A new build gives a new sw.js, which the browser finds on its next
// visit: it fetches the new files, takes over and drops the old cache.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

const top = resolve(import.meta.dirname, '..');
const kIcons = [128, 256];

function serviceWorker(version, files) {
  return `// Made by the page's build (web/offline.mjs).
const CACHE = 'trimbelo-${version}';
const FILES = ${JSON.stringify(files)};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('trimbelo-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// This build's files from the cache; anything else from the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit ?? fetch(event.request)));
});
`;
}

export function offline() {
  return {
    name: 'trimbelo-offline',
    transformIndexHtml() {
      return [
        { tag: 'link', attrs: { rel: 'manifest', href: './manifest.webmanifest' }, injectTo: 'head' },
        { tag: 'meta', attrs: { name: 'theme-color', content: '#000080' }, injectTo: 'head' },
      ];
    },
    generateBundle(_options, bundle) {
      const icons = kIcons.map((size) => {
        const fileName = `icons/blent-${size}.png`;
        this.emitFile({ type: 'asset', fileName, source: readFileSync(resolve(top, `resources/icons/blent-${size}.png`)) });
        return { src: `./${fileName}`, sizes: `${size}x${size}`, type: 'image/png' };
      });
      const manifest = {
        name: 'Trimbelo Configuration Builder', short_name: 'Blent', start_url: './', scope: './',
        display: 'standalone', background_color: '#f0f0f0', theme_color: '#000080', icons,
      };
      this.emitFile({ type: 'asset', fileName: 'manifest.webmanifest', source: JSON.stringify(manifest, null, 2) });
      const hash = createHash('sha256');
      const files = Object.keys(bundle).sort();
      for (const name of files) {
        const item = bundle[name];
        hash.update(name).update(item.type === 'chunk' ? item.code : item.source);
      }
      hash.update(JSON.stringify(manifest));
      const cached = ['./', ...files.filter((f) => f !== 'index.html').map((f) => `./${f}`), './manifest.webmanifest',
        ...icons.map((i) => i.src)];
      this.emitFile({ type: 'asset', fileName: 'sw.js', source: serviceWorker(hash.digest('hex').slice(0, 16), cached) });
    },
  };
}
