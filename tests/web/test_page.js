'use strict';
// The web build in Debian's chromium, headless, as a player meets it: the page and its
// picture, the title as the Linux runner draws it, a game that scores, settings and a high
// score kept across reloads, the screenshot download, play that never waits for the page's
// storage, the end of the program, storage refused and a browser without WebAssembly; and no
// error in the console throughout.
//
// usage: node test_page.js SITE-DIR TITLE-DIR
//   SITE-DIR   the web release (index.html, its script and WebAssembly)
//   TITLE-DIR  the title screen as the Linux runner draws it, 320 by 240 PNGs a second apart
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./serve');
const { launch, waitForGame, desktopPage } = require('./browser');
const { readGameFile, seedGameFiles } = require('./game');
const { sleep, expect, until, watchErrors, runChecks, reportErrors } = require('./check');

const [site, titles] = process.argv.slice(2);
const titleDistance = path.join(__dirname, '..', 'support', 'title_distance.sh');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zf-web-test-'));
// The bound of the Wine test: a black screen is about 0.2 from the title.
const titleBound = 0.12;

async function reload(page) {
  await page.reload({ waitUntil: 'load' });
  await waitForGame(page);
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {
      x: box.x,
      y: box.y,
      width: box.width,
      height: box.height,
      backingWidth: canvas.width,
      backingHeight: canvas.height,
      sharp: getComputedStyle(canvas).imageRendering === 'pixelated',
    };
  });
}

// The picture as shown, saved as a PNG, or a part of it given in the game's 320 by 240.
async function shoot(page, file, part) {
  const box = await canvasBox(page);
  const unit = box.width / 320;
  const clip = part
    ? { x: box.x + part.x * unit, y: box.y + part.y * unit, width: part.width * unit, height: part.height * unit }
    : { x: box.x, y: box.y, width: box.width, height: box.height };
  return page.screenshot({ path: file, clip, encoding: file ? 'binary' : 'base64' });
}

// The score's five digits at the top left, as a signature of their pixels.
const scorePixels = (page) => shoot(page, undefined, { x: 10, y: 10, width: 50, height: 10 });

async function key(page, name) {
  await page.keyboard.press(name, { delay: 50 });
  await sleep(100);
}

async function distanceToTitle(page) {
  const file = path.join(scratch, 'title.png');
  await shoot(page, file);
  return Number(execFileSync(titleDistance, [file, titles], { encoding: 'utf8' }).trim());
}

const checks = [];
const check = (name, fn) => checks.push({ name, fn });

check('the page: title, icon, 4:3 picture as large as the window and its menu allow, sharp at whole multiples', async ({ page }) => {
  expect((await page.title()) === 'Zentaflorix', `the page's title is "${await page.title()}"`);
  const icon = await page.evaluate(() => {
    const link = document.querySelector('link[rel~="icon"]');
    return link && fetch(link.href).then((response) => response.status);
  });
  expect(icon === 200, `the page's icon answers ${icon}`);
  // room: the width left beside the menu where the picture would reach it.
  const sizes = [
    { width: 1280, height: 960, picture: [1232, 924], room: 1232 },
    { width: 1000, height: 600, picture: [800, 600], room: 1000 },
    { width: 700, height: 900, picture: [700, 525], room: 700 },
  ];
  for (const size of sizes) {
    await page.setViewport({ width: size.width, height: size.height });
    await sleep(200);
    const box = await canvasBox(page);
    const got = [box.width, box.height];
    expect(
      got[0] === size.picture[0] && got[1] === size.picture[1],
      `in a ${size.width}x${size.height} window the picture is ${got.join('x')}, not ${size.picture.join('x')}`,
    );
    expect(
      Math.abs(box.x * 2 + box.width - size.room) <= 1 && Math.abs(box.y * 2 + box.height - size.height) <= 1,
      `in a ${size.width}x${size.height} window the picture is not centred (${box.x}, ${box.y})`,
    );
    const whole = box.width % box.backingWidth === 0;
    expect(box.sharp === whole, `a ${got.join('x')} picture of a ${box.backingWidth}-wide canvas is ${box.sharp ? '' : 'not '}pixelated`);
  }
  await page.setViewport({ width: 1024, height: 768 });
});

check('the first start writes both files', async ({ page }) => {
  expect((await readGameFile(page, 'zf.dat')) === '1000\r\n', `zf.dat holds ${JSON.stringify(await readGameFile(page, 'zf.dat'))}`);
  const settings = await readGameFile(page, 'zf.cfg');
  expect(/^(\S+\r\n){6}$/.test(settings), `zf.cfg holds ${JSON.stringify(settings)}`);
});

check('the title as drawn matches the Linux runner\'s', async ({ page }) => {
  const distance = await until(10, async () => {
    const d = await distanceToTitle(page);
    return d < titleBound ? d : 0;
  });
  if (!distance) {
    fs.copyFileSync(path.join(scratch, 'title.png'), path.join(os.tmpdir(), 'zf-web-title-failed.png'));
  }
  expect(distance, `the picture is not the title (kept as ${os.tmpdir()}/zf-web-title-failed.png)`);
  console.log(`  title distance ${distance}`);
});

check('arrow keys, Space and F10 do nothing to the page itself', async ({ page }) => {
  // Stopped once the page has had its say, before they reach the game.
  const unhandled = await page.evaluate(() => {
    const found = [];
    const stop = (event) => {
      if (!event.defaultPrevented) found.push(event.key);
      event.stopImmediatePropagation();
    };
    window.addEventListener('keydown', stop, true);
    for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'F10']) {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    }
    window.removeEventListener('keydown', stop, true);
    return found;
  });
  expect(unhandled.length === 0, `the page would act on ${unhandled.map((key) => JSON.stringify(key)).join(', ')}`);
});

check('Enter starts a game and the score changes when shots hit', async ({ page }) => {
  // 320x240, no backdrop behind the score, no bunkers in the way, a high score of 0.
  await seedGameFiles(page, { 'zf.cfg': '0\r\n1.00000000\r\n1\r\n0\r\n1\r\n0\r\n', 'zf.dat': '0\r\n' });
  await reload(page);
  const box = await canvasBox(page);
  expect(box.backingWidth === 320, `the seeded RESOLUTION 320x240 gave a ${box.backingWidth}-wide canvas`);
  const zero = await scorePixels(page);
  await key(page, 'Enter');
  // The base starts at the left, away from the formation: it moves in under it while firing.
  let changed = 0;
  for (let i = 0; i < 300 && changed < 2; ++i) {
    if (i < 10) await page.keyboard.down('ArrowRight');
    await key(page, 'Space');
    await page.keyboard.up('ArrowRight');
    changed = (await scorePixels(page)) !== zero ? changed + 1 : 0;
  }
  expect(changed === 2, 'no invader was hit');
});

check('a beaten high score is still there after a reload', async ({ page }) => {
  // Escape ends the game; GAME OVER shows for some seconds, then the title saves the score.
  await key(page, 'Escape');
  const saved = await until(30, async () => /^[1-9][0-9]*\r\n$/.test((await readGameFile(page, 'zf.dat')) || ''));
  expect(saved, `after the game zf.dat holds ${JSON.stringify(await readGameFile(page, 'zf.dat'))}`);
  const score = await readGameFile(page, 'zf.dat');
  // The save is stored away a few milliseconds later; a reload at that very moment is
  // another matter.
  await sleep(1000);
  await reload(page);
  expect((await readGameFile(page, 'zf.dat')) === score, `after a reload zf.dat holds ${JSON.stringify(await readGameFile(page, 'zf.dat'))}, not ${JSON.stringify(score)}`);
});

check('an option changed on the options screen is still set after a reload', async ({ page }) => {
  await key(page, 'ArrowDown'); // OPTIONS
  await key(page, 'Enter');
  await key(page, 'Enter'); // RESOLUTION: 320x240 -> 640x480
  const resized = await until(5, async () => (await canvasBox(page)).backingWidth === 640);
  expect(resized, `RESOLUTION left the canvas ${(await canvasBox(page)).backingWidth} wide`);
  await key(page, 'Escape');
  const saved = await until(10, async () => ((await readGameFile(page, 'zf.cfg')) || '').split('\r\n')[1] === '2.00000000');
  expect(saved, `leaving the options wrote ${JSON.stringify(await readGameFile(page, 'zf.cfg'))}`);
  await sleep(1000);
  await reload(page);
  const box = await canvasBox(page);
  expect(box.backingWidth === 640 && box.backingHeight === 480, `after a reload the canvas is ${box.backingWidth}x${box.backingHeight}`);
});

check('F10 gives the screenshot as a PNG download', async ({ page, downloads }) => {
  await key(page, 'F10');
  const file = path.join(downloads, 'screenshot.png');
  const there = await until(10, () => fs.existsSync(file) && fs.statSync(file).size > 0);
  expect(there, `no screenshot.png among the downloads (${fs.readdirSync(downloads).join(', ') || 'none'})`);
  const png = fs.readFileSync(file);
  expect(png.subarray(1, 4).toString() === 'PNG', 'the downloaded screenshot.png is not a PNG');
  const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
  expect(width === 320 && height === 240, `the screenshot is ${width}x${height}`);
});

check('play goes on while the page storage is slow to answer, and the game is stored once it does', async ({ page }) => {
  // The browser's storage holds every flush until released; a game is saved each second of
  // play, and no frame may wait for one.
  await page.evaluate(() => {
    const storage = Module.FS.lookupPath(Module.zfHome).node.mount.type;
    const syncfs = storage.syncfs;
    const held = [];
    storage.syncfs = (...args) => held.push(args);
    window.zfReleaseStorage = () => {
      storage.syncfs = syncfs;
      held.splice(0).forEach((args) => syncfs.apply(storage, args));
    };
  });
  await key(page, 'Enter');
  await sleep(500);
  const before = await page.evaluate(() => Module.zfFrames);
  await sleep(4000);
  const frames = (await page.evaluate(() => Module.zfFrames)) - before;
  await page.evaluate(() => window.zfReleaseStorage());
  expect(frames >= 90, `with the storage held, ${frames} frames came in 4 seconds of play`);
  const home = await page.evaluate(() => Module.zfHome);
  const stored = await until(10, () =>
    page.evaluate(
      (home) =>
        new Promise((resolve) => {
          const open = indexedDB.open(home);
          open.onsuccess = () => {
            const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
            keys.onsuccess = () => resolve(keys.result.some((name) => /\/replays\/.*\.zfr$/.test(name)));
            keys.onerror = () => resolve(false);
            keys.transaction.oncomplete = () => open.result.close();
          };
          open.onerror = () => resolve(false);
        }),
      home,
    ),
  );
  expect(stored, 'the game played is not in the page storage once it answers');
  // Back to the title through GAME OVER.
  await key(page, 'Escape');
  const title = await until(30, async () => (await distanceToTitle(page)) < titleBound);
  expect(title, 'the title did not come back after the game');
});

check('Escape on the title ends the game with a message, and a key plays again', async ({ page }) => {
  await key(page, 'Escape');
  const shown = await until(10, () =>
    page.evaluate(() => {
      const message = document.getElementById('message');
      return !message.hidden && message.textContent;
    }),
  );
  expect(/play again/.test(shown || ''), `after Escape the page shows ${JSON.stringify(shown)}`);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), key(page, 'Enter')]);
  await waitForGame(page);
});

// Pages of their own, in a browser context of their own, each with a twist before it loads.
check('the sound starts with the first key press, and the line about it goes until then', async ({ browser, url }) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  // puppeteer's own evaluate counts as a user gesture, which would let the sound start at
  // once: this page is only read without one.
  const session = await page.createCDPSession();
  const read = async (expression) =>
    (await session.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false })).result.value;
  const sound = `[Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state,
                  !document.getElementById('sound').hidden]`;
  await page.goto(url, { waitUntil: 'load' });
  expect(await until(30, () => read('window.zfReadyAt !== undefined')), 'the game never showed its first picture');
  const [before, lineBefore] = await read(sound);
  expect(before === 'suspended' && lineBefore, `before any key the sound is ${before} and its line ${lineBefore ? 'shown' : 'hidden'}`);
  await page.keyboard.press('ArrowRight', { delay: 50 });
  const after = await until(5, async () => {
    const [state, line] = await read(sound);
    return state === 'running' && !line;
  });
  expect(after, `after a key press the sound is ${(await read(sound))[0]} and its line ${(await read(sound))[1] ? 'shown' : 'hidden'}`);
  await context.close();
  expect(errors.length === 0, errors.join('\n'));
});

check('where storage is refused the game plays on and says so', async ({ browser, url }) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
  });
  await page.goto(url, { waitUntil: 'load' });
  await waitForGame(page);
  const notice = await page.evaluate(() => !document.getElementById('notice').hidden && document.getElementById('notice').textContent);
  expect(notice, 'no line tells the player that nothing will be kept');
  const frames = await page.evaluate(() => Module.zfFrames);
  await sleep(500);
  expect((await page.evaluate(() => Module.zfFrames)) > frames, 'the game stopped presenting frames');
  await context.close();
  expect(errors.length === 0, errors.join('\n'));
  console.log(`  says: ${notice}`);
});

check('a browser without WebAssembly gets a message', async ({ browser, url }) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.evaluateOnNewDocument(() => {
    delete window.WebAssembly;
  });
  await page.goto(url, { waitUntil: 'load' });
  const shown = await page.evaluate(() => !document.getElementById('message').hidden && document.getElementById('message').textContent);
  expect(/WebAssembly/.test(shown || ''), `the page shows ${JSON.stringify(shown)}`);
  await context.close();
  expect(errors.length === 0, errors.join('\n'));
});

async function main() {
  const server = await serve(site);
  const browser = await launch();
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads);
  let failed = 0;
  try {
    const { page, errors } = await desktopPage(browser, server.url, downloads);
    await waitForGame(page);
    const world = { browser, page, downloads, url: server.url };
    failed += await runChecks(checks, world);
    failed += reportErrors(errors);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log(`web page tests: ${failed ? `${failed} failed` : 'all passed'}`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
