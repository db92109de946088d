'use strict';
// The web build in Debian's chromium, headless with software rendering: frames per second and
// processor time per frame at every RESOLUTION, on the title and in a game, beside a page that
// only uploads an opaque canvas of the same size each frame, shown as large as the game shows
// its picture (baseline.html); the time from opening the page to its first picture; and the
// size of the download as a web server sends it, gzipped.
// Processor time is that of chromium's whole process tree, read from /proc. Then the same page
// on a phone-class processor: chromium's own throttling slows the page's thread 4 times, and
// the frames per second on the title and in a game are measured at every RESOLUTION, with the
// longest waits between pictures. And the time from a key to the picture, and the latency
// the page's sound context reports (latency.js).
//
// usage: node bench_web.js SITE-DIR [SECONDS]
// Prints one line per figure: "ROW<TAB>figure<TAB>goal<TAB>result", after its own progress.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../../tests/web/serve');
const { launch, waitForGame } = require('../../tests/web/browser');
const { seedGameFiles } = require('../../tests/web/game');
const { pressToPicture, summary, soundLatency } = require('./latency');

const [site, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 10);
const ticksPerSecond = 100; // USER_HZ, what /proc/PID/stat counts in on Linux
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const rows = [];
const row = (figure, goal, result) => rows.push(`ROW\t${figure}\t${goal}\t${result}`);

// The processor time so far, in ms, of a process and all its descendants.
function treeCpuMs(rootPid) {
  const parents = new Map();
  const times = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch (error) {
      continue; // ended meanwhile
    }
    // The command name may hold spaces and parentheses: the fields start after its last ')'.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  for (const [pid, ticks] of times) {
    for (let p = pid; p > 1; p = parents.get(p)) {
      if (p === rootPid) {
        total += ticks;
        break;
      }
      if (!parents.has(p)) break;
    }
  }
  return (total * 1000) / ticksPerSecond;
}

// Notes the time of every frame the page counts from now on, for the longest waits between
// pictures (a frame that ran long, a save that held the game).
async function noteFrameTimes(page) {
  await page.evaluate(() => {
    let frames = Module.zfFrames;
    window.zfFrameTimes = [];
    Object.defineProperty(Module, 'zfFrames', {
      get: () => frames,
      set: (value) => {
        frames = value;
        window.zfFrameTimes.push(performance.now());
      },
    });
  });
}

// The 99th percentile and the longest of the waits between pictures since the last call.
async function frameGaps(page) {
  const times = await page.evaluate(() => window.zfFrameTimes.splice(0));
  const gaps = times.slice(1).map((time, i) => time - times[i]).sort((a, b) => a - b);
  if (gaps.length === 0) return { p99: NaN, max: NaN };
  return { p99: gaps[Math.floor(0.99 * (gaps.length - 1))], max: gaps[gaps.length - 1] };
}

// Frames presented per second and processor ms per frame while fn (if any) plays along.
async function measure(page, browserPid, during) {
  // A page in a background tab gets its timers slowed to one a second.
  await page.bringToFront();
  const startFrames = await page.evaluate(() => Module.zfFrames);
  const startCpu = treeCpuMs(browserPid);
  const start = process.hrtime.bigint();
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (during) await during();
    await sleep(250);
  }
  const frames = (await page.evaluate(() => Module.zfFrames)) - startFrames;
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  const cpu = treeCpuMs(browserPid) - startCpu;
  return { fps: frames / elapsed, cpuPerFrame: cpu / Math.max(frames, 1) };
}

// Moves to and fro and fires, as a player does, a step each call.
function playAlong(page) {
  let step = 0;
  return async () => {
    const side = Math.floor(step++ / 8) % 2 ? 'ArrowLeft' : 'ArrowRight';
    await page.keyboard.down(side);
    await page.keyboard.press('Space', { delay: 30 });
    await page.keyboard.up(side);
  };
}

// The game at a RESOLUTION scale, in a window: settings written into its storage, then a
// reload so that it starts with them.
async function openAt(page, scale) {
  await seedGameFiles(page, { 'zf.cfg': `0\r\n${scale}\r\n1\r\n1\r\n1\r\n4\r\n` });
  await page.reload({ waitUntil: 'load' });
  await waitForGame(page);
}

async function firstPicture(browser, url) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    // A context of its own each time: no cached files, no storage from an earlier run.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url, { waitUntil: 'load' });
    await waitForGame(page);
    times.push(await page.evaluate(() => window.zfReadyAt));
    await context.close();
  }
  times.sort((a, b) => a - b);
  return times;
}

function downloadSize() {
  const names = fs.readdirSync(site).filter((name) => /\.(html|js|wasm)$/.test(name));
  let total = 0;
  const parts = names.map((name) => {
    const size = zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 6 }).length;
    total += size;
    return `${name} ${(size / 1e6).toFixed(2)}`;
  });
  return { total, parts };
}

async function main() {
  const server = await serve(site);
  const baseline = await serve(__dirname);
  // A screen that holds every RESOLUTION (headless chromium's own is 800x600, and the game
  // falls back from a size the screen cannot show), and sound without a key press.
  const browser = await launch(['--screen-info={1280x1024}', '--autoplay-policy=no-user-gesture-required']);
  const browserPid = browser.process().pid;
  try {
    const size = downloadSize();
    row('web: download, gzip -6', '< 3 MB', `${(size.total / 1e6).toFixed(2)} MB (${size.parts.join(', ')})`);

    const first = await firstPicture(browser, server.url);
    row('web: first picture (zfReady), median of 5', '< 2000 ms', `${first[2].toFixed(0)} ms (${first[0].toFixed(0)} to ${first[4].toFixed(0)})`);

    const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
    const presses = await pressToPicture(browser, server.url, 200);
    row(
      'web key to picture (Down on the title, 200 presses): mean / p95 / max',
      'all in the first frame',
      `${summary(presses)} (load ${load})`,
    );
    row('web sound context, latencyHint interactive', '(reported)', await soundLatency(browser, server.url));

    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(server.url, { waitUntil: 'load' });
    await waitForGame(page);
    // The baseline shows its canvas as large as the game shows its picture, whose size the
    // window alone sets (the page keeps a corner free for its menu).
    const [shownWidth, shownHeight] = await page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      return [box.width, box.height];
    });
    const base = await browser.newPage();
    await base.setViewport({ width: 1024, height: 768 });
    for (const [scale, width, height] of [
      ['1.00000000', 320, 240],
      ['2.00000000', 640, 480],
      ['2.50000000', 800, 600],
      ['3.20000005', 1024, 768],
    ]) {
      await base.goto(`${baseline.url}baseline.html?width=${width}&height=${height}&shown=${shownWidth}x${shownHeight}`, {
        waitUntil: 'load',
      });
      await sleep(1000);
      const b = await measure(base, browserPid);
      await base.goto('about:blank');

      await openAt(page, scale);
      const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      if (canvas[0] !== width || canvas[1] !== height) {
        throw new Error(`RESOLUTION ${scale} gave a ${canvas.join('x')} canvas, not ${width}x${height}`);
      }
      await sleep(1000);
      const title = await measure(page, browserPid);
      await page.keyboard.press('Enter', { delay: 50 });
      await sleep(1000);
      const game = await measure(page, browserPid, playAlong(page));
      await page.keyboard.press('Escape', { delay: 50 });
      for (const [name, run] of [
        ['title', title],
        ['game', game],
      ]) {
        row(
          `web ${width}x${height} ${name}: fps, cpu/frame`,
          '>= 59.9 fps, <= 2x',
          `${run.fps.toFixed(1)} fps, ${run.cpuPerFrame.toFixed(2)} / ${b.cpuPerFrame.toFixed(2)} ms = ${(run.cpuPerFrame / b.cpuPerFrame).toFixed(2)}x (baseline ${b.fps.toFixed(1)} fps)`,
        );
      }
      console.error(`  ${width}x${height}: done`);
    }

    // Throttled, the page alone: the baseline page would only share the slowed processor.
    const session = await page.createCDPSession();
    for (const [scale, width, height, goal] of [
      ['1.00000000', 320, 240, '>= 59.9 fps'],
      ['2.00000000', 640, 480, '>= 59.9 fps'],
      ['2.50000000', 800, 600, '(reported)'],
      ['3.20000005', 1024, 768, '(reported)'],
    ]) {
      await openAt(page, scale);
      await noteFrameTimes(page);
      await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await sleep(1000);
      await frameGaps(page);
      const title = await measure(page, browserPid);
      const titleGaps = await frameGaps(page);
      await page.keyboard.press('Enter', { delay: 50 });
      await sleep(1000);
      await frameGaps(page);
      const game = await measure(page, browserPid, playAlong(page));
      const gameGaps = await frameGaps(page);
      await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await page.keyboard.press('Escape', { delay: 50 });
      const gaps = (g) => `${g.p99.toFixed(0)} / ${g.max.toFixed(0)} ms`;
      row(
        `web ${width}x${height}, CPU 4x slower: title / game fps`,
        goal,
        `${title.fps.toFixed(1)} / ${game.fps.toFixed(1)} fps (between pictures, p99 / max: title ${gaps(titleGaps)}, game ${gaps(gameGaps)})`,
      );
      console.error(`  ${width}x${height} throttled: done`);
    }
  } finally {
    await browser.close();
    await server.close();
    await baseline.close();
  }
  console.log(rows.join('\n'));
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
