'use strict';
// The page installed and offline, and the saves a player takes out and brings back, in
// Debian's chromium, headless, on a phone (844x390, touch) and on a desktop (1280x960): the
// page starts with its server gone after one visit; a new version is fetched in the
// background, taken at the next start, and never mixed with the old one; chromium finds the
// page installable; the menu sits beside the picture, reaches the game with its keys and
// the page asks to keep its storage; saves exported and imported on a fresh profile come
// back byte for byte; a damaged or foreign import changes nothing.
//
// Each check is then run on a page broken in one place (a table of breaks below, made by
// editing a copy of the site), and must fail there: a check that cannot fail proves nothing.
//
// usage: node test_install.js SITE-DIR [PATTERN]
//   PATTERN   runs only the checks whose names it matches (a regular expression)
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./serve');
const { launch, waitForGame } = require('./browser');
const { allGameFiles, seedGameFiles } = require('./game');
const { sleep, Failure, expect, until, watchErrors } = require('./check');

const [site, only] = process.argv.slice(2);
const source = path.join(__dirname, '..', '..');
const writer = path.join(source, 'packaging', 'web', 'write-service-worker.js');
const workerSource = path.join(source, 'src', 'platform', 'web', 'sw.js');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zf-web-install-'));


const profiles = [
  {
    name: 'phone 844x390, touch',
    viewport: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  },
  { name: 'desktop 1280x960', viewport: { width: 1280, height: 960 } },
];

// One place of the page broken at a time: in FILE (of the site, or 'sw.js' for the worker's
// source), FROM becomes TO; a break that no longer finds its text fails the suite.
const breaks = {
  'the worker keeps no WebAssembly': {
    file: 'sw.js',
    from: 'return Object.prototype.hasOwnProperty.call(zfFiles, name) ? name : null;',
    to: "return Object.prototype.hasOwnProperty.call(zfFiles, name) && !name.endsWith('.wasm') ? name : null;",
  },
  'the worker takes scripts from the network': {
    file: 'sw.js',
    from: 'if (name) event.respondWith(fromCache(name, event.request));',
    to: "if (name && !name.endsWith('.js')) event.respondWith(fromCache(name, event.request));",
  },
  'the worker stores files of another version': {
    file: 'sw.js',
    from: '!== sha256) {',
    to: '=== "never") {',
  },
  'old caches are kept': {
    file: 'sw.js',
    from: 'if (name.startsWith(zfCachePrefix) && name !== zfCacheName) await caches.delete(name);',
    to: '',
  },
  'the manifest asks for a browser tab': {
    file: 'manifest.webmanifest',
    from: '"display": "fullscreen"',
    to: '"display": "browser"',
  },
  'the menu lies over the picture': {
    file: 'menu.js',
    from: 'if (clear) return;',
    to: 'return;',
  },
  'the menu sends keys the game cannot read': {
    file: 'menu.js',
    from: '{key: key, code: key,',
    to: "{key: key, code: '',",
  },
  'the page never asks to keep its storage': {
    file: 'saves.js',
    from: 'return kept || navigator.storage.persist();',
    to: 'return kept;',
  },
  'the export leaves out subfolders': {
    file: 'saves.js',
    from: 'walk(inside);',
    to: 'return;',
  },
  'an import is not stored away': {
    file: 'saves.js',
    from: 'return store().then(function () {',
    to: 'return Promise.resolve().then(function () {',
  },
  'an import is not checked': {
    file: 'zip.js',
    from: 'if (content.length !== entry.size || crc32(content) !== entry.crc) {',
    to: 'if (false) {',
  },
};

// A copy of the site, broken by one break or none, and marked as build `build` when given:
// every script, the page, its style and its WebAssembly then tell which build they are of,
// into window.zfTestBuilds. The worker is written again for the copy, as the build does.
let copies = 0;
function makeSite({ broken, build } = {}) {
  const dir = path.join(scratch, `site-${++copies}`);
  fs.cpSync(site, dir, { recursive: true });
  let worker = fs.readFileSync(workerSource, 'utf8');
  const edit = (text, { from, to }) => {
    expect(text.includes(from), `the break "${broken}" no longer finds its text`);
    return text.split(from).join(to);
  };
  if (broken) {
    const change = breaks[broken];
    if (change.file === 'sw.js') {
      worker = edit(worker, change);
    } else {
      const file = path.join(dir, change.file);
      fs.writeFileSync(file, edit(fs.readFileSync(file, 'utf8'), change));
    }
  }
  if (build) markBuild(dir, build);
  const workerFile = path.join(scratch, `sw-${copies}.js`);
  fs.writeFileSync(workerFile, worker);
  execFileSync('node', [writer, dir, `test-${build || 0}`, workerFile]);
  return dir;
}

function markBuild(dir, build) {
  const mark = (name) => `;(self.zfTestBuilds = self.zfTestBuilds || {})[${JSON.stringify(name)}] = '${build}';\n`;
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    if (name.endsWith('.js') && name !== 'sw.js') fs.appendFileSync(file, `\n${mark(name)}`);
    if (name.endsWith('.css')) fs.appendFileSync(file, `\n:root { --zf-test-build: '${build}'; }\n`);
    if (name.endsWith('.html')) {
      const html = fs.readFileSync(file, 'utf8');
      fs.writeFileSync(file, html.replace('<head>', `<head>\n<script>${mark(name)}</script>`));
    }
    if (name.endsWith('.wasm')) {
      // A custom section, which changes nothing of the module but can be read back.
      const title = Buffer.from('zf-test-build');
      const body = Buffer.concat([Buffer.from([title.length]), title, Buffer.from(build)]);
      fs.appendFileSync(file, Buffer.concat([Buffer.from([0, body.length]), body]));
    }
  }
}

// Before the page's scripts: the WebAssembly module reports its build, and persist() its calls.
function watchPage(page) {
  return page.evaluateOnNewDocument(() => {
    const note = (module) => {
      const sections = WebAssembly.Module.customSections(module, 'zf-test-build');
      if (sections.length) {
        (self.zfTestBuilds = self.zfTestBuilds || {})['zentaflorix.wasm'] = new TextDecoder().decode(sections[0]);
      }
    };
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = async (...args) => {
      const result = await streaming.apply(WebAssembly, args);
      note(result.module);
      return result;
    };
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
      const result = await instantiate.apply(WebAssembly, args);
      note(result.module || args[0]);
      return result;
    };
    window.zfPersistAsked = 0;
    if (navigator.storage && navigator.storage.persist) {
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => {
        window.zfPersistAsked += 1;
        return persist();
      };
    }
  });
}

// A browser with a fresh profile and a page of the profile's device, its downloads going to
// a folder of its own. Closed again by the check's end.
async function openBrowser(world) {
  const browser = await launch();
  world.closers.push(() => browser.close());
  const downloads = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  const { page, session } = await newPage(world, browser, downloads);
  return { browser, page, session, downloads };
}
async function newPage(world, browser, downloads) {
  const page = await browser.newPage();
  await page.emulate({ viewport: world.profile.viewport, userAgent: await browser.userAgent() });
  await watchPage(page);
  watchErrors(page, world.errors);
  page.on('dialog', (dialog) => dialog.accept());
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  return { page, session };
}

async function serveSite(world, folder, port) {
  const server = await serve(folder, port);
  world.closers.push(() => server.close());
  return server;
}

async function open(page, url, timeout) {
  await page.goto(url, { waitUntil: 'load' });
  await waitForGame(page, timeout);
}

// The game in a window: a first start asks for full screen at the first tap or click, which
// would take the menu's own tap.
async function openInWindow(page, url) {
  await open(page, url);
  await seedGameFiles(page, { 'zf.cfg': '0\r\n2.00000000\r\n1\r\n1\r\n1\r\n4\r\n' });
  await page.reload({ waitUntil: 'load' });
  await waitForGame(page);
}

// Until the service worker has kept every file of its version (an installing one finishes
// first); resolves to the worker's state: { active, waiting, caches }.
async function workerSettled(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration) return { active: false, waiting: false, caches: await caches.keys() };
    const worker = registration.installing;
    if (worker) {
      await new Promise((resolve) => {
        const done = () => ['installed', 'activated', 'redundant'].includes(worker.state) && resolve();
        worker.addEventListener('statechange', done);
        done();
      });
    }
    // A first version waits only for its activation; a later one waits for the next start.
    if (!(registration.active && registration.waiting)) {
      await Promise.race([navigator.serviceWorker.ready, new Promise((resolve) => setTimeout(resolve, 10000))]);
    }
    return { active: !!registration.active, waiting: !!registration.waiting, caches: await caches.keys() };
  });
}

// Asks the server for a new version now, and waits for the answer.
async function checkForUpdate(page) {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
  });
  return workerSettled(page);
}

// The builds the running page is made of; every file of it has said which.
async function builds(page) {
  return page.evaluate(() => {
    const all = Object.assign({}, self.zfTestBuilds);
    all['menu.css'] = getComputedStyle(document.documentElement).getPropertyValue('--zf-test-build').trim().replace(/'/g, '');
    return all;
  });
}
function expectBuild(found, build, when) {
  const files = ['index.html', 'zentaflorix.js', 'zentaflorix.wasm', 'menu.css', 'menu.js', 'saves.js', 'zip.js', 'offline.js'];
  const wrong = files.filter((name) => found[name] !== build).map((name) => `${name} ${found[name] || 'unmarked'}`);
  expect(wrong.length === 0, `${when} the page should be build ${build} throughout, but has ${wrong.join(', ')}`);
}

async function rect(page, selector) {
  return page.evaluate((selector) => {
    const element = document.querySelector(selector);
    // Not shown: hidden, out of the layout, or set invisible (the touch controls while the
    // menu is open).
    if (!element || element.hidden || !element.getClientRects().length ||
        getComputedStyle(element).visibility === 'hidden') return null;
    const box = element.getBoundingClientRect();
    return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  }, selector);
}
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// A finger on a touch device, the mouse elsewhere.
async function press(world, page, selector) {
  const target = await page.waitForSelector(selector, { visible: true, timeout: 5000 });
  if (world.profile.viewport.hasTouch) {
    await target.tap();
  } else {
    await target.click();
  }
}
async function chooseEntry(world, page, label) {
  if (await page.$eval('#menu-panel', (panel) => panel.hidden)) await press(world, page, '#menu-button');
  await press(world, page, `xpath/.//*[@id="menu-list"]//button[normalize-space()="${label}"]`);
}
async function menuLine(page) {
  return until(10, () => page.evaluate(() => document.getElementById('menu-line').textContent));
}

async function exportSaves(world, browser) {
  await chooseEntry(world, browser.page, 'Export saves');
  const file = await until(10, () => {
    const names = fs.readdirSync(browser.downloads).filter((name) => /^zentaflorix-saves-.*\.zip$/.test(name));
    return names.length === 1 && path.join(browser.downloads, names[0]);
  });
  expect(file, `no saves among the downloads (${fs.readdirSync(browser.downloads).join(', ') || 'none'})`);
  await until(5, () => fs.statSync(file).size > 0);
  return file;
}
async function importSaves(world, page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), chooseEntry(world, page, 'Import saves\u2026')]);
  await chooser.accept([file]);
}

// The files a player had before: the game's own and a kept game in a subfolder, with every
// byte value in it.
const playerFiles = {
  'zf.dat': '4321\r\n',
  'zf.keys': 'Fire = Space\r\n',
  'replays/first game.zfr': Array.from({ length: 600 }, (_, i) => (i * 7) % 256),
};

const checks = [];
const check = (name, breaking, fn) => {
  if (!only || new RegExp(only).test(name)) checks.push({ name, breaking, fn });
};

check('after one visit the page starts with its server stopped', ['the worker keeps no WebAssembly'], async (world) => {
  const browser = await openBrowser(world);
  const server = await serveSite(world, world.site);
  await open(browser.page, server.url);
  const state = await workerSettled(browser.page);
  expect(state.active && state.caches.length === 1, `after a visit the worker is ${JSON.stringify(state)}`);
  await server.close();
  try {
    await browser.page.reload({ waitUntil: 'load' });
    await waitForGame(browser.page, 15000);
  } catch (error) {
    throw new Failure(`with the server stopped the game does not start (${error.message})`);
  }
});

check(
  'a new version comes in the background, whole, at the next start, and the old cache goes',
  [
    'the worker takes scripts from the network',
    'the worker stores files of another version',
    'old caches are kept',
  ],
  async (world) => {
    const one = makeSite({ broken: world.broken, build: '1' });
    const two = makeSite({ broken: world.broken, build: '2' });
    // A server caught halfway through the update: the new worker, the old WebAssembly.
    const torn = makeSite({ broken: world.broken, build: '2' });
    fs.copyFileSync(path.join(one, 'zentaflorix.wasm'), path.join(torn, 'zentaflorix.wasm'));

    const browser = await openBrowser(world);
    let { page } = browser;
    let server = await serveSite(world, one);
    const { port, url } = server;
    await open(page, url);
    await workerSettled(page);
    expectBuild(await builds(page), '1', 'on the first visit');

    await server.close();
    server = await serveSite(world, torn, port);
    await open(page, url);
    expectBuild(await builds(page), '1', 'while the server is half updated');
    let state = await checkForUpdate(page);
    expect(!state.waiting, 'a version made of files of two builds was kept for the next start');
    await server.close();

    server = await serveSite(world, two, port);
    await open(page, url);
    expectBuild(await builds(page), '1', 'while the new version is fetched');
    state = await until(20, async () => {
      const now = await workerSettled(page);
      return now.waiting && now;
    });
    expect(state, 'the page did not fetch the new version in the background');
    expectBuild(await builds(page), '1', 'after the new version was fetched');

    // The next start: the game's tab closed, and opened again with the server stopped.
    await server.close();
    await page.close();
    ({ page } = await newPage(world, browser.browser, browser.downloads));
    await open(page, url);
    await until(5, async () => (await builds(page))['zentaflorix.wasm']);
    expectBuild(await builds(page), '2', 'at the next start (server stopped)');
    state = await workerSettled(page);
    expect(state.caches.length === 1, `after the update the caches are ${state.caches.join(', ')}`);
  },
);

check('chromium finds the page installable: name, icons, full screen, landscape', ['the manifest asks for a browser tab'], async (world) => {
  const browser = await openBrowser(world);
  const server = await serveSite(world, world.site);
  await open(browser.page, server.url);
  await workerSettled(browser.page);
  const { installabilityErrors } = await browser.session.send('Page.getInstallabilityErrors');
  expect(installabilityErrors.length === 0, `chromium says: ${JSON.stringify(installabilityErrors)}`);
  const manifest = JSON.parse((await browser.session.send('Page.getAppManifest')).data);
  const want = { name: 'Zentaflorix', display: 'fullscreen', orientation: 'landscape' };
  for (const [field, value] of Object.entries(want)) {
    expect(manifest[field] === value, `the manifest's ${field} is ${JSON.stringify(manifest[field])}`);
  }
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((entry) => entry.sizes === `${size}x${size}`);
    expect(icon, `the manifest has no ${size} px icon`);
    const png = fs.readFileSync(path.join(world.site, icon.src));
    expect(png.readUInt32BE(16) === size && png.readUInt32BE(20) === size, `${icon.src} is not ${size} px square`);
  }
});

check(
  'the menu sits beside the picture, sends keys to the game, and the page asks to keep its storage',
  ['the menu lies over the picture', 'the menu sends keys the game cannot read', 'the page never asks to keep its storage'],
  async (world) => {
    const browser = await openBrowser(world);
    const { page } = browser;
    const server = await serveSite(world, world.site);
    await openInWindow(page, server.url);
    const controls = ['Left', 'Right', 'Fire', 'Up', 'Down', 'Select', 'Pause', 'Back'];
    const clear = async (state) => {
      const picture = await rect(page, '#canvas');
      for (const part of ['#menu-button', '#menu-panel']) {
        const box = await rect(page, part);
        if (!box) continue;
        expect(!overlap(box, picture), `${state}, ${part} lies over the picture`);
        for (const name of controls) {
          const control = await rect(page, `[aria-label="${name}"]`);
          expect(!control || !overlap(box, control), `${state}, ${part} lies over the ${name} control`);
        }
      }
    };
    await clear('closed');
    await press(world, page, '#menu-button');
    await sleep(300);
    await clear('open');
    expect(await until(5, () => page.evaluate(() => window.zfPersistAsked > 0)), 'the page never asked the browser to keep its storage');
    const note = await page.evaluate(() => document.getElementById('menu-note').textContent);
    expect(note, 'the menu does not say whether the saves are kept');
    await press(world, page, '#menu-button');
    // Escape on the title ends the game: the page then says so.
    await page.evaluate(() => zfMenu.sendKey('Escape'));
    const ended = await until(10, () => page.evaluate(() => !document.getElementById('message').hidden));
    expect(ended, "the menu's Escape did not reach the game");
  },
);

check(
  'saves exported and imported on a fresh profile come back byte for byte',
  ['the export leaves out subfolders', 'an import is not stored away'],
  async (world) => {
    const server = await serveSite(world, world.site);
    const first = await openBrowser(world);
    await openInWindow(first.page, server.url);
    await seedGameFiles(first.page, playerFiles);
    const saved = await allGameFiles(first.page);
    const file = await exportSaves(world, first);

    const fresh = await openBrowser(world);
    await openInWindow(fresh.page, server.url);
    expect(filesThatDiffer(saved, await allGameFiles(fresh.page)).length, 'the fresh profile already has the files');
    await Promise.all([fresh.page.waitForNavigation({ waitUntil: 'load', timeout: 15000 }), importSaves(world, fresh.page, file)]).catch(
      async () => {
        throw new Failure(`the import did not start the game again: ${await fresh.page.evaluate(() => document.getElementById('menu-line').textContent)}`);
      },
    );
    await waitForGame(fresh.page);
    const differ = filesThatDiffer(saved, await allGameFiles(fresh.page));
    expect(differ.length === 0, `after the import these files differ: ${differ.join(', ')}`);
    const notice = await fresh.page.evaluate(() => document.getElementById('notice').textContent);
    expect(/Imported \d+ files/.test(notice), `after the import the page says ${JSON.stringify(notice)}`);
  },
);

// The names of the files that two listings of allGameFiles do not hold alike.
function filesThatDiffer(one, other) {
  return [...new Set([...Object.keys(one), ...Object.keys(other)])].filter((name) => one[name] !== other[name]);
}

// Each a change to a good export.
const badImports = [
  ['a changed byte', (zip) => flipByteOf(zip, 'zf.dat'), /damaged/],
  ['a file cut short', (zip) => zip.subarray(0, zip.length >> 1), /not a zip file|damaged/],
  ['a picture', () => fs.readFileSync(path.join(site, 'icon-192.png')), /not a zip file/],
  ['a zip of other files', (zip) => renamed(renamed(zip, 'zf.cfg', 'zz.cfg'), 'zf.dat', 'zz.dat'), /no Zentaflorix saves/],
  ['a name that leads out', (zip) => renamed(zip, 'replays/first game.zfr', '../../../first game.zf'), /outside the saves/],
];
function flipByteOf(zip, name) {
  const copy = Buffer.from(zip);
  const at = copy.indexOf(Buffer.from(name)) + name.length; // its data follows its local header
  copy[at] ^= 0x20;
  return copy;
}
function renamed(zip, from, to) {
  expect(from.length === to.length, 'a renaming must keep the length');
  return Buffer.from(zip.toString('latin1').split(from).join(to), 'latin1');
}

check('a damaged or foreign import shows a message and changes nothing', ['an import is not checked'], async (world) => {
  const browser = await openBrowser(world);
  const { page } = browser;
  const server = await serveSite(world, world.site);
  await openInWindow(page, server.url);
  await seedGameFiles(page, playerFiles);
  const good = fs.readFileSync(await exportSaves(world, browser));
  const before = await allGameFiles(page);
  let reloaded = false;
  page.on('framenavigated', (frame) => {
    if (frame === page.mainFrame()) reloaded = true;
  });
  for (const [name, make, says] of badImports) {
    const file = path.join(scratch, `${name}.zip`);
    fs.writeFileSync(file, make(good));
    await page.evaluate(() => {
      document.getElementById('menu-line').textContent = '';
    });
    await importSaves(world, page, file);
    const line = await menuLine(page).catch(() => null);
    await sleep(500);
    expect(!reloaded, `${name}: the page took the file and started again`);
    expect(says.test(line || '') && /nothing was changed/.test(line), `${name}: the menu says ${JSON.stringify(line)}`);
    const changed = filesThatDiffer(before, await allGameFiles(page));
    expect(changed.length === 0, `${name}: these files changed: ${changed.join(', ')}`);
  }
  await page.reload({ waitUntil: 'load' });
  await waitForGame(page);
  const stored = filesThatDiffer(before, await allGameFiles(page));
  expect(stored.length === 0, `after a reload these stored files differ: ${stored.join(', ')}`);
});

async function runCheck(profile, { name, fn }, siteDir, broken) {
  const world = { profile, site: siteDir, broken, errors: [], closers: [] };
  try {
    await fn(world);
    if (!broken) expect(world.errors.length === 0, `the console shows errors:\n  ${world.errors.join('\n  ')}`);
    return null;
  } catch (error) {
    return error instanceof Failure ? error.message : error.stack;
  } finally {
    for (const close of world.closers.reverse()) await close().catch(() => {});
  }
}

async function main() {
  let failed = 0;
  try {
    for (const profile of profiles) {
      for (const entry of checks) {
        const problem = await runCheck(profile, entry, site);
        console.log(problem ? `FAIL: ${profile.name}: ${entry.name}: ${problem}` : `ok: ${profile.name}: ${entry.name}`);
        if (problem) failed += 1;
      }
    }
    // Breaks on the desktop, whose picture fills its window and leaves the menu no room.
    const desktop = profiles[profiles.length - 1];
    for (const entry of checks) {
      for (const broken of entry.breaking) {
        const problem = await runCheck(desktop, entry, makeSite({ broken }), broken);
        console.log(problem ? `ok: fails where ${broken}: ${problem.split('\n')[0]}` : `FAIL: "${entry.name}" passes where ${broken}`);
        if (!problem) failed += 1;
      }
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log(`install and saves tests: ${failed ? `${failed} failed` : 'all passed'}`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
