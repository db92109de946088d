'use strict';
// The web build on phones, tablets and with pads, in Debian's chromium, headless: a table of
// devices (controls shown or not, beside the picture and inside the safe area), fingers put
// down through the DevTools protocol (two at once, a slide, a double tap and a pinch), the
// sound after a tap, the first start's full screen with its controls, the keys of controls the
// player moved, and an emulated pad (present at load, connected during a game, unplugged and
// plugged again). Then each check again on a copy of the page broken in the one way it is
// there to catch: it must fail.
//
// usage: node test_touch.js SITE-DIR [SHOTS-DIR [PATTERN]]
//   SITE-DIR   the web release (index.html, its script and WebAssembly)
//   SHOTS-DIR  where to keep a screenshot of each device (optional; empty for none)
//   PATTERN    runs only the checks whose names it matches (a regular expression)
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./serve');
const { launch } = require('./browser');
const { seedGameFiles } = require('./game');
const { sleep, Failure, expect, until, watchErrors } = require('./check');

const [site, shotsArg, only] = process.argv.slice(2);
// Screenshots of the page as it is, not of the copies broken for the checks.
let shots = shotsArg;

// The game at 320x240 with no backdrop and no bunkers: only the base and its shot are lit
// near the bottom.
const plainGame = { 'zf.cfg': '0\r\n1.00000000\r\n1\r\n0\r\n1\r\n0\r\n', 'zf.dat': '0\r\n' };
const controlNames = ['Left', 'Right', 'Fire', 'Up', 'Down', 'Select', 'Pause', 'Back'];

const phoneAgent =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36';
const devices = {
  'phone landscape': { width: 844, height: 390, touch: true, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
  'phone portrait': { width: 390, height: 844, touch: true, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  tablet: { width: 1024, height: 768, touch: true, insets: { top: 24, right: 0, bottom: 20, left: 0 } },
  desktop: { width: 1280, height: 960, touch: false, insets: { top: 0, right: 0, bottom: 0, left: 0 } },
};

// A page of its own in a browser context of its own, as the device shows it, with its
// safe area; prepare runs before the page's scripts. The game has shown its first picture.
async function open(browser, url, deviceName, { prepare, seed } = {}) {
  const device = devices[deviceName];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.emulate({
    userAgent: device.touch ? phoneAgent : await browser.userAgent(),
    viewport: {
      width: device.width,
      height: device.height,
      deviceScaleFactor: device.touch ? 2 : 1,
      isMobile: device.touch,
      hasTouch: device.touch,
      isLandscape: device.width > device.height,
    },
  });
  const session = await page.createCDPSession();
  await session.send('Emulation.setSafeAreaInsetsOverride', { insets: device.insets });
  if (prepare) await page.evaluateOnNewDocument(prepare);
  // Waited for without a gesture of puppeteer's own, which would let the sound and the
  // full screen start before any tap.
  await page.goto(url, { waitUntil: 'load' });
  const ready = async () =>
    (await session.send('Runtime.evaluate', { expression: 'window.zfReadyAt !== undefined', returnByValue: true, userGesture: false }))
      .result.value;
  expect(await until(30, ready), 'the game never showed its first picture');
  if (seed) {
    await seedGameFiles(page, seed);
    await page.reload({ waitUntil: 'load' });
    expect(await until(30, ready), 'the game never showed its first picture after a reload');
  }
  const close = async () => {
    await context.close();
    expect(errors.length === 0, errors.join('\n'));
  };
  return { page, session, device, close };
}

async function rect(page, selector) {
  return page.evaluate((selector) => {
    const element = document.querySelector(selector);
    if (!element) return null;
    const box = element.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  }, selector);
}

// The controls a player can see, by their aria-label, with where they are.
async function visibleControls(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#touch-controls [aria-label]')]
      .map((element) => {
        const box = element.getBoundingClientRect();
        return { name: element.getAttribute('aria-label'), x: box.x, y: box.y, width: box.width, height: box.height };
      })
      .filter((control) => control.width > 0 && control.height > 0),
  );
}

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// Fingers through the DevTools protocol: the browser gets real touch events. A start or a
// move gives every finger still down; an end names the finger that lifts.
class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }
  async send(type, points) {
    const touchPoints = points.map(([id, at]) => ({ id, x: at.x, y: at.y, radiusX: 8, radiusY: 8 }));
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, at) {
    this.down.set(id, at);
    await this.send('touchStart', [...this.down]);
  }
  async move(id, at) {
    this.down.set(id, at);
    await this.send('touchMove', [...this.down]);
  }
  async lift(id) {
    const at = this.down.get(id);
    this.down.delete(id);
    await this.send('touchEnd', [[id, at]]);
  }
  async tap(id, at) {
    await this.press(id, at);
    await sleep(80);
    await this.lift(id);
  }
}

async function controlCentre(page, name) {
  const box = await rect(page, `[aria-label="${name}"]`);
  expect(box && box.width > 0, `no ${name} control is shown`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// The canvas near the bottom, in the game's 320 by 240: the base's left edge (it stands at
// y 215), and whether the base's shot, cyan as the base is, flies below the formation.
async function bottomOfPicture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const scale = canvas.width / 320;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const cyan = (x, y) => {
      const at = (Math.floor(y * scale) * canvas.width + Math.floor(x * scale)) * 4;
      return pixels[at] < 100 && pixels[at + 1] > 150 && pixels[at + 2] > 150;
    };
    let base = -1;
    for (let x = 0; x < 320 && base < 0; ++x) {
      for (let y = 215; y < 223; ++y) if (cyan(x, y)) base = x;
    }
    let shot = false;
    for (let y = 130; y < 212 && !shot && base >= 0; ++y) {
      for (let x = Math.max(0, base - 40); x < Math.min(320, base + 24); ++x) if (cyan(x, y)) shot = true;
    }
    return { base, shot };
  });
}
const baseX = async (page) => (await bottomOfPicture(page)).base;
// Whether the base moves at least 5 pixels that way (1 right, -1 left) within 3 seconds,
// however slowly a busy machine runs the page; and whether it stays put for half a second.
async function baseMoves(page, direction) {
  const from = await baseX(page);
  return until(3, async () => ((await baseX(page)) - from) * direction > 5);
}
async function baseStill(page) {
  const from = await baseX(page);
  await sleep(500);
  return (await baseX(page)) === from;
}
// The shot is below the formation for less than half a second: looked for often.
async function shotSeen(page) {
  for (const end = Date.now() + 1500; Date.now() < end; await sleep(30)) {
    if ((await bottomOfPicture(page)).shot) return true;
  }
  return false;
}

// Starts a game from the title with the touch Select control.
async function startGame(page, fingers) {
  await fingers.tap(9, await controlCentre(page, 'Select'));
  const started = await until(5, async () => (await baseX(page)) >= 0);
  expect(started, 'Select on the title started no game (no base at the bottom)');
}

// A phone held sideways with a game under way, seen at 320x240.
async function playingOnPhone(browser, url, prepare, seed = plainGame) {
  const opened = await open(browser, url, 'phone landscape', { seed, prepare });
  const fingers = new Fingers(opened.session);
  await startGame(opened.page, fingers);
  await sleep(500);
  return { ...opened, fingers };
}

const checks = [];
const check = (name, fn) => {
  if (!only || new RegExp(only).test(name)) checks.push({ name, fn });
};

for (const name of Object.keys(devices)) {
  check(`${name}: controls ${devices[name].touch ? 'beside the picture, inside the safe area' : 'none'}`, async ({ browser, url }) => {
    const { page, device, close } = await open(browser, url, name);
    if (shots) await page.screenshot({ path: path.join(shots, `${name.replace(/ /g, '-')}.png`) });
    const picture = await rect(page, '#canvas');
    expect(Math.abs(picture.width * 3 - picture.height * 4) <= 4, `the picture is ${picture.width}x${picture.height}, not 4:3`);
    const controls = await visibleControls(page);
    if (!device.touch) {
      expect(controls.length === 0, `a desktop with a mouse shows ${controls.map((c) => c.name).join(', ')}`);
      // The whole window but the page menu's corner.
      const menu = await rect(page, '#menu');
      expect(!overlaps(menu, picture) && picture.width >= menu.x - 8,
        `the desktop's picture is ${picture.width} wide in a ${device.width} window with the menu at ${menu.x}`);
      return close();
    }
    const names = controls.map((control) => control.name);
    for (const wanted of controlNames) expect(names.includes(wanted), `no control labelled "${wanted}" (shown: ${names.join(', ')})`);
    const { top, right, bottom, left } = device.insets;
    const lines = await page.evaluate(() =>
      [...document.querySelectorAll('#lines p')]
        .map((element) => ({ text: element.textContent, ...element.getBoundingClientRect().toJSON() }))
        .filter((line) => line.width > 0 && line.height > 0),
    );
    for (const control of controls) {
      expect(!overlaps(control, picture), `${control.name} lies over the picture`);
      for (const line of lines) expect(!overlaps(control, line), `the line "${line.text}" lies over ${control.name}`);
      expect(control.width >= 48 && control.height >= 48, `${control.name} is ${control.width}x${control.height} CSS px`);
      expect(
        control.x >= left && control.y >= top && control.x + control.width <= device.width - right && control.y + control.height <= device.height - bottom,
        `${control.name} at ${control.x},${control.y} ${control.width}x${control.height} is outside the safe area`,
      );
    }
    if (device.height > device.width) {
      // At the top of the safe area, below the page menu's strip.
      const menu = await rect(page, '#menu');
      const first = Math.max(top, menu.y + menu.height + 4);
      expect(Math.abs(picture.y - first) <= 1, `in portrait the picture starts at ${picture.y}, not at ${first} below the menu`);
    }
    // As large as the room beside the controls allows: a third of the screen at least.
    expect(picture.width * picture.height >= (device.width * device.height) / 3, `the picture is only ${picture.width}x${picture.height}`);
    await close();
  });
}

check('two fingers at once: the base moves right while Fire is tapped', async ({ browser, url }) => {
  const { page, fingers, close } = await playingOnPhone(browser, url);
  await fingers.press(1, await controlCentre(page, 'Right'));
  expect(await baseMoves(page, 1), 'Right does not move the base');
  await fingers.press(2, await controlCentre(page, 'Fire'));
  await sleep(60);
  await fingers.lift(2);
  expect(await shotSeen(page), 'no shot left the base while Right was held');
  expect(await baseMoves(page, 1), 'the base stopped when Fire was tapped with Right still held');
  await fingers.lift(1);
  await close();
});

check('a thumb slid from Left to Right turns the base', async ({ browser, url }) => {
  const { page, fingers, close } = await playingOnPhone(browser, url);
  // Away from the left edge first, where Left could not show.
  await fingers.press(1, await controlCentre(page, 'Right'));
  expect(await baseMoves(page, 1), 'Right does not move the base');
  await fingers.lift(1);
  await fingers.press(1, await controlCentre(page, 'Left'));
  expect(await baseMoves(page, -1), 'Left does not move the base');
  const right = await controlCentre(page, 'Right');
  const from = await controlCentre(page, 'Left');
  for (let step = 1; step <= 5; ++step) {
    await fingers.move(1, { x: from.x + ((right.x - from.x) * step) / 5, y: from.y });
    await sleep(20);
  }
  expect(await baseMoves(page, 1), 'after the slide to Right the base does not move right');
  await fingers.lift(1);
  await close();
});

check('a double tap and a pinch leave the page unzoomed and unscrolled', async ({ browser, url }) => {
  // Windowed: a browser in full screen (the first start's) zooms nothing anyway.
  const { page, session, device, close } = await open(browser, url, 'phone portrait', { seed: plainGame });
  const view = () =>
    page.evaluate(() => ({
      scale: visualViewport.scale,
      x: visualViewport.pageLeft,
      y: visualViewport.pageTop,
      scrollX,
      scrollY,
    }));
  // Above the picture, in the strip the notch keeps free: neither the game nor the controls
  // take touches there, so only the page itself holds still.
  const centre = { x: device.width / 2, y: device.insets.top / 2 };
  const fingers = new Fingers(session);
  await fingers.tap(1, centre);
  await sleep(60);
  await fingers.tap(1, centre);
  await sleep(600);
  const afterTap = await view();
  await fingers.press(1, { x: centre.x - 15, y: centre.y });
  await fingers.press(2, { x: centre.x + 15, y: centre.y });
  for (let step = 1; step <= 10; ++step) {
    await fingers.move(1, { x: centre.x - 15 - step * 12, y: centre.y });
    await fingers.move(2, { x: centre.x + 15 + step * 12, y: centre.y });
    await sleep(16);
  }
  await fingers.lift(2);
  await fingers.lift(1);
  await sleep(500);
  const afterPinch = await view();
  await fingers.press(1, centre);
  for (let step = 1; step <= 10; ++step) {
    await fingers.move(1, { x: centre.x + step * 10, y: centre.y + step * 30 });
    await sleep(16);
  }
  await fingers.lift(1);
  await sleep(500);
  const afterSwipe = await view();
  for (const [what, seen] of [['a double tap', afterTap], ['a pinch', afterPinch], ['a swipe', afterSwipe]]) {
    expect(seen.scale === 1 && !seen.x && !seen.y && !seen.scrollX && !seen.scrollY, `after ${what} the page is at ${JSON.stringify(seen)}`);
  }
  await close();
});

check('the sound starts with a tap, and comes back when the page returns', async ({ browser, url }) => {
  const { page, session, device, close } = await open(browser, url, 'phone landscape');
  // Read without a gesture of puppeteer's own, which would start the sound at once.
  const state = async () =>
    (
      await session.send('Runtime.evaluate', {
        expression: 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state',
        returnByValue: true,
        userGesture: false,
      })
    ).result.value;
  expect((await state()) === 'suspended', `before any tap the sound is ${await state()}`);
  await new Fingers(session).tap(1, { x: device.width / 2, y: device.height / 2 });
  expect(await until(5, async () => (await state()) === 'running'), `after a tap the sound is ${await state()}`);
  // The phone stops the sound of a page in the background.
  await session.send('Runtime.evaluate', {
    expression: `Module.SDL2.audioContext.suspend().then(() => document.dispatchEvent(new Event('visibilitychange')))`,
    awaitPromise: true,
    userGesture: false,
  });
  expect(await until(5, async () => (await state()) === 'running'), `after the page came back the sound is ${await state()}`);
  await close();
});

check('controls moved in zf.keys: FIRE presses W and Left presses A', async ({ browser, url }) => {
  const moved = { ...plainGame, 'zf.keys': 'Left = A\r\nFire = W\r\n' };
  const { page, fingers, close } = await playingOnPhone(browser, url, undefined, moved);
  await fingers.press(1, await controlCentre(page, 'Right'));
  expect(await baseMoves(page, 1), 'Right, still on its own key, does not move the base');
  await fingers.lift(1);
  await fingers.press(1, await controlCentre(page, 'Left'));
  expect(await baseMoves(page, -1), 'Left, moved to A, does not move the base');
  await fingers.lift(1);
  await fingers.tap(2, await controlCentre(page, 'Fire'));
  expect(await shotSeen(page), 'FIRE, moved to W, fired no shot');
  await close();
});

// Records what the page asks of the screen's orientation.
function recordOrientationLocks() {
  window.zfLocks = [];
  if (screen.orientation) {
    screen.orientation.lock = (type) => {
      window.zfLocks.push(type);
      return Promise.resolve();
    };
  }
}

check('the first start goes full screen at the first tap, with its controls on top and working', async ({ browser, url }) => {
  const { page, session, close } = await open(browser, url, 'phone landscape', { prepare: recordOrientationLocks });
  const fingers = new Fingers(session);
  const full = () => page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
  expect(!(await full()), 'the page is full screen before any tap');
  await fingers.tap(1, await controlCentre(page, 'Down'));
  const shown = await until(5, full);
  expect(shown === 'picture', `after the first tap the full screen element is ${JSON.stringify(shown)}, not the picture with its controls`);
  await sleep(500);
  const picture = await rect(page, '#canvas');
  for (const name of controlNames) {
    const at = await controlCentre(page, name);
    const onTop = await page.evaluate((x, y) => {
      const element = document.elementFromPoint(x, y);
      return element && element.closest('[aria-label]') && element.closest('[aria-label]').getAttribute('aria-label');
    }, at.x, at.y);
    expect(onTop === name, `in full screen the ${name} control is under ${JSON.stringify(onTop)}`);
    expect(!overlaps(await rect(page, `[aria-label="${name}"]`), picture), `in full screen ${name} lies over the picture`);
  }
  const locks = await page.evaluate(() => window.zfLocks);
  expect(locks.includes('landscape'), `in landscape full screen the page held the orientation with ${JSON.stringify(locks)}`);
  // The first tap's Down took the cursor to OPTIONS; twice Up is QUIT, which Select chooses.
  for (const name of ['Up', 'Up', 'Select']) {
    await fingers.tap(1, await controlCentre(page, name));
    await sleep(150);
  }
  const ended = await until(5, () => page.evaluate(() => !document.getElementById('message').hidden));
  expect(ended, 'in full screen Down, Up, Up and Select on the title did not choose QUIT');
  await close();
});

// A pad as the browser shows it, a "standard" gamepad: the page's pad list replaced before
// its scripts run, and zfPads to plug, unplug, press and push.
function emulatePads(presentAtLoad) {
  const slots = [null, null, null, null];
  const make = (index) => ({
    id: 'Emulated pad (STANDARD GAMEPAD)',
    index,
    connected: true,
    mapping: 'standard',
    timestamp: performance.now(),
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  });
  const announce = (type, pad) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
  navigator.getGamepads = () => slots.slice();
  window.zfPads = {
    plug(index) {
      slots[index] = make(index);
      announce('gamepadconnected', slots[index]);
    },
    unplug(index) {
      const pad = slots[index];
      slots[index] = null;
      pad.connected = false;
      announce('gamepaddisconnected', pad);
    },
    button(index, button, pressed) {
      Object.assign(slots[index].buttons[button], { pressed, touched: pressed, value: pressed ? 1 : 0 });
      slots[index].timestamp = performance.now();
    },
    axis(index, axis, value) {
      slots[index].axes[axis] = value;
      slots[index].timestamp = performance.now();
    },
  };
  if (presentAtLoad) slots[0] = make(0);
}

const pads = (page, fn, ...args) => page.evaluate((fn, args) => window.zfPads[fn](...args), fn, args);
async function padPress(page, button) {
  await pads(page, 'button', 0, button, true);
  await sleep(100);
  await pads(page, 'button', 0, button, false);
  await sleep(100);
}
const touchShown = (page) => page.evaluate(() => document.documentElement.classList.contains('zf-touch'));
check('a pad present at load: no touch controls, and the menus read a full push of its stick', async ({ browser, url }) => {
  const { page, close } = await open(browser, url, 'phone landscape', { prepare: `(${emulatePads})(true)` });
  expect(!(await touchShown(page)), 'the touch controls are shown with a pad connected');
  // Up from START GAME is QUIT, which A chooses: the game ends with its message.
  await pads(page, 'axis', 0, 1, -1);
  await sleep(200);
  await pads(page, 'axis', 0, 1, 0);
  await sleep(100);
  await padPress(page, 0);
  const ended = await until(5, () => page.evaluate(() => !document.getElementById('message').hidden));
  expect(ended, 'stick up and A on the title did not choose QUIT');
  await close();
});

check('a pad connected during a game, unplugged and plugged again: the same buttons as on the desktop', async ({ browser, url }) => {
  const { page, close } = await playingOnPhone(browser, url, `(${emulatePads})(false)`);
  await pads(page, 'plug', 0);
  expect(await until(2, async () => !(await touchShown(page))), 'the touch controls stay with a pad connected');
  await pads(page, 'button', 0, 15, true); // the D-pad's right
  expect(await baseMoves(page, 1), "the pad's D-pad does not move the base");
  await pads(page, 'button', 0, 15, false);
  await padPress(page, 0); // A fires
  expect(await shotSeen(page), 'A fired no shot');
  await padPress(page, 9); // Start pauses
  await pads(page, 'axis', 0, 0, 1);
  expect(await baseStill(page), 'the base moves while Start has paused the game');
  await padPress(page, 9);
  expect(await baseMoves(page, 1), "after Start again the pad's stick does not move the base");
  // Unplugged while pushed right: the base stops.
  await pads(page, 'unplug', 0);
  await sleep(200);
  expect(await baseStill(page), 'the base goes on moving after its pad was unplugged');
  expect(await until(2, () => touchShown(page)), 'the touch controls did not come back when the pad went');
  await pads(page, 'plug', 0);
  await pads(page, 'axis', 0, 0, -1);
  expect(await baseMoves(page, -1), 'the pad plugged in again does not move the base');
  await close();
});

// The keys the touch controls sent before they followed the player's controls.
const oldFixedKeys = {
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
  Fire: { key: ' ', code: 'Space', keyCode: 32 },
  Select: { key: 'Enter', code: 'Enter', keyCode: 13 },
  Pause: { key: 'p', code: 'KeyP', keyCode: 80 },
  Back: { key: 'Escape', code: 'Escape', keyCode: 27 },
  'Full screen': { key: 'F11', code: 'F11', keyCode: 122 },
};

// Each check fails on a copy of the page broken in the way it is there to catch.
const breakages = [
  { check: 'desktop', file: 'touch-controls.js', from: /var touch = [^;]*;/, to: 'var touch = true;', says: 'touch controls on a desktop' },
  { check: 'phone landscape', file: 'touch-controls.css', from: /html\.zf-touch #picture \{[^}]*\}/, to: '', says: 'no room made beside the picture' },
  { check: 'phone landscape', file: 'touch-controls.css', from: /left: env\(safe-area-inset-left, 0px\);/, to: 'left: 0;', says: 'controls in the notch' },
  { check: 'phone portrait', file: 'touch-controls.css', from: /  bottom: env\(safe-area-inset-bottom, 0px\);/, to: '  bottom: 0;', says: 'controls over the home bar' },
  { check: 'phone portrait', file: 'touch-controls.css', from: /top: calc\(var\(--zf-menu-top[^;]*\);/, to: 'top: calc(env(safe-area-inset-top, 0px) + 75vw + 76px);', says: 'the lines where the picture was before the menu moved it' },
  { check: 'tablet', file: 'touch-controls.css', from: /min-height: 48px;/, to: 'min-height: 30px;', says: 'targets under 48 px' },
  { check: 'two fingers', file: 'touch-controls.js', from: /controls\.addEventListener\('touchstart', function \(event\) \{/, to: '$& letGoOfEverything();', says: 'a new finger lifts the others' },
  { check: 'a thumb slid', file: 'touch-controls.js', from: /moveFinger\(finger, control && control\.dataset\.group === finger\.group \? control : null\);/, to: '', says: 'slides ignored' },
  { check: 'a double tap', file: 'touch-controls.css', from: /touch-action: none;/, to: 'touch-action: auto;', says: 'zoom allowed', also: { file: 'index.html', from: /, maximum-scale=1, user-scalable=no/, to: '' } },
  { check: 'the sound', file: 'index.html', from: /'touchend', 'pointerup', 'click'/, to: "'touchstart'", says: 'sound only on the finger going down' },
  {
    check: 'controls moved',
    file: 'touch-controls.js',
    from: /keys\[name\] = key;/,
    to: `keys[name] = ${JSON.stringify(oldFixedKeys)}[name];`,
    says: 'the old fixed keys',
  },
  { check: 'the first start', file: 'touch-controls.js', from: /var request = stage\.requestFullscreen \|\| stage\.webkitRequestFullscreen;\n\s*try \{\n\s*var asked = request\.call\(stage,/, to: "var request = stage.requestFullscreen; var canvas = document.getElementById('canvas'); try { var asked = request.call(canvas,", says: 'the canvas alone full screen' },
  { check: 'a pad present', file: 'touch-controls.js', from: /if \(pad && pad\.connected !== false\) pads\.add\(pad\.index\);/, to: '', says: 'a pad at load unnoticed' },
  { check: 'a pad connected', file: 'touch-controls.js', from: /pads\.delete\(event\.gamepad\.index\);/, to: '', says: 'the controls never come back' },
];

// A copy of the site with one breakage applied; its folder, removed by the caller.
function brokenSite(breakage) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zf-web-broken-'));
  fs.cpSync(site, copy, { recursive: true });
  for (const change of [breakage, breakage.also].filter(Boolean)) {
    const file = path.join(copy, change.file);
    const text = fs.readFileSync(file, 'utf8');
    if (!change.from.test(text)) throw new Error(`the breakage "${breakage.says}" no longer applies to ${change.file}`);
    fs.writeFileSync(file, text.replace(change.from, change.to));
  }
  return copy;
}

// null when the check passes, else what went wrong.
async function runCheck(browser, url, { fn }) {
  try {
    await fn({ browser, url });
    return null;
  } catch (error) {
    return error instanceof Failure ? error.message : error.stack;
  }
}

async function main() {
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const browser = await launch();
  let failed = 0;
  try {
    const server = await serve(site);
    for (const one of checks) {
      const failure = await runCheck(browser, server.url, one);
      failed += failure ? 1 : 0;
      console.log(failure ? `FAIL: ${one.name}: ${failure}` : `ok: ${one.name}`);
    }
    await server.close();
    shots = null;
    for (const breakage of breakages) {
      const one = checks.find((candidate) => candidate.name.startsWith(breakage.check));
      if (!one) continue;
      const copy = brokenSite(breakage);
      const broken = await serve(copy);
      const failure = await runCheck(browser, broken.url, one);
      await broken.close();
      fs.rmSync(copy, { recursive: true, force: true });
      failed += failure ? 0 : 1;
      console.log(failure ? `ok: broken (${breakage.says}), "${one.name}" fails: ${failure.split('\n')[0]}` : `FAIL: "${one.name}" passes on a page with ${breakage.says}`);
    }
  } finally {
    await browser.close();
  }
  console.log(`touch, full screen and pad tests: ${failed ? `${failed} failed` : 'all passed'}`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
