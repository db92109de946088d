'use strict';
// Recorded games on the page, in Debian's chromium, headless: a link that carries a whole
// game plays it, a link that carries a damaged one is refused with the reader's message, a
// link to a game on another site or to no file is refused, a file dropped on the page plays,
// and a kept game is offered back as the same link. Also the menu's way to the hall of fame,
// which says it is online only where no hall of fame serves the page (tests/web/test_hall.js
// follows it on a real one).
//
// usage: node test_replays.js SITE-DIR GAME.zfr
const fs = require('fs');
const { serve } = require('./serve');
const { launch, waitForGame } = require('./browser');
const { sleep, Failure, expect, until } = require('./check');

const [site, gameFile] = process.argv.slice(2);
const game = fs.readFileSync(gameFile);
const base64url = (bytes) => Buffer.from(bytes).toString('base64url');

// A page opened at the address, with the game's lines on the terminal collected.
async function open(browser, url) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(url, { waitUntil: 'load' });
  await waitForGame(page);
  return { page, lines };
}

// The game took what the page handed over: the page's flag is down again.
const taken = (page) => page.evaluate(() => window.Module && Module.zfReplayWaiting === false);

const checks = [
  ['a link with the whole game plays it', async (browser, url) => {
    const { page, lines } = await open(browser, `${url}#replay=${base64url(game)}`);
    expect(await until(20, () => taken(page)), 'the game never took the game in the link');
    await sleep(1000);
    expect(!lines.some((line) => /cannot be played|not a recorded game/.test(line)),
           `the game refused the link: ${lines.join(' | ')}`);
  }],
  ['a link with a damaged game is refused with the reader\'s message', async (browser, url) => {
    const damaged = Buffer.from(game.subarray(0, game.length - 7));
    const { page, lines } = await open(browser, `${url}#replay=${base64url(damaged)}`);
    expect(await until(20, () => taken(page)), 'the game never took the game in the link');
    expect(await until(10, () => lines.some((line) => /zf-shared\.zfr: /.test(line))),
           `no message from the reader: ${lines.join(' | ')}`);
  }],
  ['a link to a game elsewhere, or to none, is refused in the menu\'s line', async (browser, url) => {
    const cases = [
      ['another site', 'http://example.invalid/game.zfr', /does not name a recorded game on this site/],
      ['no such file', '/no-such-game.zfr', /could not be fetched: the server answered 404/],
      ['a damaged address', null, /does not name a recorded game on this site/],
    ];
    for (const [what, address, said] of cases) {
      const carried = address === null ? '%E0%A4%A' : encodeURIComponent(address);
      const { page } = await open(browser, `${url}#replay-url=${carried}`);
      const line = await until(10, () => page.$eval('#menu-line', (element) => element.textContent));
      expect(said.test(line || ''), `${what}: the menu says ${JSON.stringify(line)}`);
      expect(await page.evaluate(() => !Module.zfReplayWaiting), `${what}: something was handed to the game`);
      await page.close();
    }
  }],
  ['the menu\'s hall of fame says it is online only where no hall of fame serves the page', async (browser, url) => {
    const { page } = await open(browser, url);
    await page.click('#menu-button');
    const [entry] = await page.$$('xpath/.//button[text()="Hall of fame"]');
    expect(entry, 'the menu has no Hall of fame');
    await entry.click();
    const line = await until(10, () => page.$eval('#menu-line', (element) => element.textContent));
    expect(/online only/.test(line || '') && page.url() === url, `the menu says ${JSON.stringify(line)} at ${page.url()}`);
    await page.close();
  }],
  ['a file dropped on the page is handed over, and kept games come back as links', async (browser, url) => {
    const { page } = await open(browser, url);
    await page.evaluate((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], 'shared.zfr'));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, cancelable: true }));
    }, [...game]);
    expect(await until(20, () => taken(page)), 'the game never took the dropped file');
    const link = await page.evaluate((bytes) => zfReplays.linkFor(new Uint8Array(bytes)), [...game]);
    const back = await page.evaluate((text) => [...zfReplays.fromBase64url(text)],
                                     link.split('#replay=')[1]);
    expect(Buffer.from(back).equals(game), 'the link does not carry the game byte for byte');
  }],
];

async function main() {
  const server = await serve(site);
  const browser = await launch();
  let failed = 0;
  try {
    for (const [name, fn] of checks) {
      try {
        await fn(browser, server.url);
        console.log(`ok: ${name}`);
      } catch (error) {
        failed += 1;
        console.log(`FAIL: ${name}: ${error instanceof Failure ? error.message : error.stack}`);
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`web replay tests: ${failed ? `${failed} failed` : 'all passed'}`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
