'use strict';
// From a key to the picture on the page: Down on the title screen, sent through the DevTools
// protocol at random moments, moves the highlighted menu line; the page itself notes when the
// key arrived and reads the canvas's pixels after every animation frame, to find the frame
// that drew the move.
//
// And what the page's sound context reports of its latency.
//
// usage: node latency.js SITE-DIR [PRESSES]    (bench_web.js runs it among its rows)
const { serve } = require('../../tests/web/serve');
const { launch, waitForGame } = require('../../tests/web/browser');
const { seedGameFiles } = require('../../tests/web/game');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const giveUpMs = 500;

// Runs in the page. Each animation frame is numbered in a callback of its own and read in a
// message posted from there: the message comes after every callback of that frame, the
// game's among them, so the pixels read are those the frame shows. A key's first frame is the
// one numbered next after its arrival.
function watchPresses(giveUpMs) {
  const context = Module.canvas.getContext('2d');
  // The brightness of each of the three menu lines, over the middle of its row of letters in
  // the 640x480 picture (as bench/latency reads the window).
  const menuLines = () => {
    const data = context.getImageData(240, 340, 160, 92).data;
    return [0, 1, 2].map((line) => {
      const middle = (170 + 15 * line + 8) * 2 - 340;
      let sum = 0;
      for (let i = (middle - 8) * 160 * 4; i < (middle + 8) * 160 * 4; i += 4) {
        sum += data[i] + data[i + 1] + data[i + 2];
      }
      return sum;
    });
  };
  // A line lit or put out changes by far more than the title's slow fade does meanwhile.
  const moved = (before, now) => before.some((sum, line) => Math.abs(now[line] - sum) * 10 > sum);
  let frame = 0;
  let pending = null;
  const channel = new MessageChannel();
  channel.port1.onmessage = (message) => {
    if (!pending) return;
    const shown = message.data;
    if (moved(pending.before, menuLines())) {
      pending.done({ ms: performance.now() - pending.at, framesLate: shown - pending.firstFrame });
      pending = null;
    } else if (performance.now() - pending.at > giveUpMs) {
      pending.done(null);
      pending = null;
    }
  };
  const onFrame = () => {
    frame += 1;
    channel.port2.postMessage(frame);
    requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);
  // Capture on the window: noted before the game's own handlers see the key.
  window.addEventListener(
    'keydown',
    (event) => {
      if (event.code !== 'ArrowDown' || !window.zfPressArmed) return;
      const armed = window.zfPressArmed;
      window.zfPressArmed = null;
      pending = { at: performance.now(), firstFrame: frame + 1, before: menuLines(), done: armed };
    },
    true,
  );
  // Arms the watch for the next Down; resolves to its figures, or null if nothing moved.
  window.zfNextPress = () =>
    new Promise((resolve) => {
      window.zfPressArmed = resolve;
    });
}

const down = { key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40, nativeVirtualKeyCode: 40 };

// Presses Down `presses` times, 60 to 160 ms apart; resolves to the list of results.
async function pressToPicture(browser, url, presses) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(url, { waitUntil: 'load' });
  await waitForGame(page);
  // RESOLUTION 2, the 640x480 picture whose menu the page reads.
  await seedGameFiles(page, { 'zf.cfg': '0\r\n2.00000000\r\n1\r\n1\r\n1\r\n4\r\n' });
  await page.reload({ waitUntil: 'load' });
  await waitForGame(page);
  await page.bringToFront();
  await sleep(1000);
  await page.evaluate(watchPresses, giveUpMs);
  const session = await page.createCDPSession();
  const results = [];
  for (let i = 0; i < presses; ++i) {
    await sleep(60 + Math.random() * 100);
    await page.evaluate(() => {
      window.zfResult = window.zfNextPress();
    });
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...down });
    results.push(await page.evaluate(() => window.zfResult));
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...down });
  }
  await page.close();
  return results;
}

// What the page's sound context reports once a key has let it run: the latency it was
// asked for is not readable back, its base and output latency are.
async function soundLatency(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await waitForGame(page);
  await page.bringToFront();
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  // The output latency is known once sound has gone out for a moment.
  await sleep(1000);
  const sound = await page.evaluate(() => {
    const context = Module.SDL2.audioContext;
    return { base: context.baseLatency, output: context.outputLatency, rate: context.sampleRate };
  });
  await page.close();
  const ms = (seconds) => `${(seconds * 1000).toFixed(1)} ms`;
  return `base ${ms(sound.base)}, output ${ms(sound.output)} at ${sound.rate} Hz`;
}

// "mean / p95 / max ms, N of M later than the first frame" over the presses that were shown.
function summary(results) {
  const shown = results.filter((result) => result);
  const ms = shown.map((result) => result.ms).sort((a, b) => a - b);
  const late = shown.filter((result) => result.framesLate > 0).length;
  const mean = ms.reduce((a, b) => a + b, 0) / Math.max(ms.length, 1);
  const p95 = ms[Math.floor(0.95 * (ms.length - 1))];
  const missed = results.length - shown.length;
  return (
    `${mean.toFixed(1)} / ${p95.toFixed(1)} / ${ms[ms.length - 1].toFixed(1)} ms, ` +
    `${late} of ${shown.length} later than the first frame` +
    (missed ? `, ${missed} never shown` : '')
  );
}

module.exports = { pressToPicture, summary, soundLatency };

if (require.main === module) {
  (async () => {
    const [site, pressesArg] = process.argv.slice(2);
    const server = await serve(site);
    const browser = await launch();
    try {
      const load = require('fs').readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
      const results = await pressToPicture(browser, server.url, Number(pressesArg || 200));
      console.log(`web key to picture, mean / p95 / max: ${summary(results)} (load ${load})`);
      console.log(`web sound context: ${await soundLatency(browser, server.url)}`);
    } finally {
      await browser.close();
      await server.close();
    }
  })().catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}
