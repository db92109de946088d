'use strict';
// Writes the page's service worker into a built site: the worker's code (src/platform/web/
// sw.js) below the name of this version's cache and the SHA-256 of every file it keeps. The
// cache's name holds the version and a digest of those files, so that two builds of one
// version never share a cache.
//
// usage: node write-service-worker.js SITE-DIR VERSION WORKER-SOURCE
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [site, version, source] = process.argv.slice(2);
if (!site || !version || !source) {
  console.error('usage: node write-service-worker.js SITE-DIR VERSION WORKER-SOURCE');
  process.exit(2);
}
// What the page needs to start and to be installed; the README, its pages under docs/ and the
// licences stay online (only the site's top folder is read).
const kept = /\.(html|js|css|wasm|png|webmanifest)$/;
const sha256 = (data) => crypto.createHash('sha256').update(data).digest('hex');

const files = {};
for (const name of fs.readdirSync(site).sort()) {
  if (name !== 'sw.js' && kept.test(name)) files[name] = sha256(fs.readFileSync(path.join(site, name)));
}
const build = sha256(JSON.stringify(files)).slice(0, 12);
const header =
  `// Written by write-service-worker.js for version ${version}.\n` +
  `const zfCacheName = ${JSON.stringify(`zentaflorix-${version}-${build}`)};\n` +
  `const zfFiles = ${JSON.stringify(files, null, 2)};\n\n`;
fs.writeFileSync(path.join(site, 'sw.js'), header + fs.readFileSync(source, 'utf8'));
