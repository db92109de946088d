'use strict';
// The hall of fame's page in Debian's chromium, headless, on a real zentaflorix-server (its
// SQLite file in a scratch folder, a free port on 127.0.0.1): a name registered on the page,
// a taken name and a refused one with the server's reasons; recorded games chosen on the page
// or dropped on it and sent under that name, with the server's verdict shown, refused files
// with theirs, and a game still waiting for its verdict followed until it has one; the board
// with the server's numbers and its pages, today's daily board by the UTC date, a player's
// games, an entry with its chart, Download with the game's bytes under the game's own kind of
// name; the name's key saved to a file and taken to another browser; Watch opening the game
// page with the game's address (and, where the web build is there, the game taking it, and
// the game page's menu leading back); the name removed; a game played on the game page that
// server serves, with zf.hof naming no server, sent to it; and the page's one line when the
// server is gone. Screenshots of the page on a desktop and on a phone go to SHOTS-DIR when
// one is named.
//
// usage: node test_hall.js SERVER SITE-DIR|- REPLAYS-DIR [SHOTS-DIR]
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, waitForGame, desktopPage } = require('./browser');
const { seedGameFiles } = require('./game');
const { sleep, expect, until, watchErrors, runChecks, reportErrors } = require('./check');

const [serverProgram, siteArg, replays, shots] = process.argv.slice(2);
const site = siteArg && siteArg !== '-' && fs.existsSync(path.join(siteArg, 'index.html')) ? siteArg : null;
const pageFolder = path.join(__dirname, '..', '..', 'src', 'server', 'page');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zf-hall-'));

// The finished games among the recorded ones, each sent by a player of its own (the server
// lists a file once); the page's player sends the best of them.
const mine = 'late-wave.zfr';
const others = { Ada: 'sweep-and-fire.zfr', 'b.o-b_2': 'escape-with-saucer.zfr', Cy: 'pause-and-abandon.zfr' };
const cutShort = 'saucer-hit.zfr';
const myName = 'Zed Tester';

// Starts a server on a database of its own and resolves to {url, stop()} once it says where
// it listens. options: more of the server's own (--verdict-wait, --games-per-minute).
function startServer(database, options = []) {
  const child = spawn(serverProgram, ['--listen', '127.0.0.1:0', '--db', path.join(scratch, database),
                                      '--page', pageFolder, '--web', site || path.join(scratch, 'no-web'),
                                      '--verifiers', '2', ...options],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  const stop = () =>
    new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      const killer = setTimeout(() => child.kill('SIGKILL'), 5000);
      child.once('exit', () => {
        clearTimeout(killer);
        resolve();
      });
      child.kill('SIGTERM');
    });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      stop();
      reject(new Error(`the server did not say where it listens within 10 s: ${said}`));
    }, 10000);
    const listen = (chunk) => {
      said += chunk;
      const found = /on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(said);
      if (found) {
        clearTimeout(timer);
        resolve({ url: found[1], stop });
      }
    };
    child.stdout.on('data', listen);
    child.stderr.on('data', (chunk) => (said += chunk));
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the server ended (${code}): ${said}`));
    });
  });
}

// The API as a script would use it, bounded in time.
async function api(base, route, init = {}) {
  const response = await fetch(new URL(route, base), { ...init, signal: AbortSignal.timeout(20000) });
  const type = response.headers.get('Content-Type') || '';
  return { status: response.status, body: /json/.test(type) ? await response.json() : await response.arrayBuffer() };
}

const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
const youLine = (page) => text(page, '#you-line');

// The rows of a table as arrays of their cells' text.
const rows = (page, selector) =>
  page.$$eval(`${selector} tr`, (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));

const checks = [];
const check = (name, fn) => checks.push({ name, fn });

check('a name is registered on the page, and a taken or refused one says why', async ({ page, server }) => {
  expect((await api(server.url, '/api/players', { method: 'POST', body: JSON.stringify({ name: 'Taken' }) })).status === 201,
         'the fixture name was not registered');
  if (shots) await page.screenshot({ path: path.join(shots, 'hall-register-desktop.png'), fullPage: true });
  const cases = [
    ['taken', 'taken', /The name taken is taken/],
    ['a leading space', ' Lead', /does not begin or end with a space/],
  ];
  for (const [what, name, said] of cases) {
    await page.$eval('#register-name', (input, value) => (input.value = value), name);
    await page.click('#register button');
    const line = await until(10, async () => said.test(await youLine(page)) && (await youLine(page)));
    expect(line, `${what}: the page says ${JSON.stringify(await youLine(page))}`);
    expect(!(await page.$eval('#register', (form) => form.hidden)), `${what}: the form went away`);
  }
  await page.$eval('#register-name', (input, value) => (input.value = value), myName);
  await page.click('#register button');
  expect(await until(10, () => page.$eval('#register', (form) => form.hidden)), `not registered: ${await youLine(page)}`);
  expect((await text(page, '#your-name')) === myName, 'the page does not show the registered name');
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('zentaflorix-hall-player')));
  expect(kept && kept.name === myName && /^[0-9a-f]{32,}$/.test(kept.secret), 'the name and its secret are not kept');
  const shown = await page.evaluate(() => location.href + document.documentElement.outerHTML);
  expect(!shown.includes(kept.secret), 'the secret is in the address or the page');
});

check('a game chosen on the page is sent under the name, and refused files say why', async ({ page, server }) => {
  const damaged = path.join(scratch, 'damaged.zfr');
  const whole = fs.readFileSync(path.join(replays, mine));
  fs.writeFileSync(damaged, whole.subarray(0, whole.length - 9));
  // Dropped on the page, as a player drags it from a folder: the same sending as a choice.
  const drop = (file) =>
    page.evaluate((bytes, name) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], name));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, cancelable: true }));
    }, [...fs.readFileSync(file)], path.basename(file));
  const choose = async (file) => (await page.$('#send-file')).uploadFile(file);
  const cases = [
    ['a game cut short, dropped', drop, path.join(replays, cutShort), /Refused: the game was cut short/],
    ['a damaged file', choose, damaged, /Refused: \S/],
    ['a finished game', choose, path.join(replays, mine), /Verified: score 1,800, wave 3, rank 1 on the board/],
    ['the same game again, dropped', drop, path.join(replays, mine), /sent before, and is listed once/],
  ];
  for (const [what, send, file, said] of cases) {
    await page.$eval('#you-line', (line) => (line.textContent = ''));
    await send(file);
    const line = await until(30, async () => said.test(await youLine(page)));
    expect(line, `${what}: the page says ${JSON.stringify(await youLine(page))}`);
  }
  const games = await api(server.url, `/api/players/${encodeURIComponent(myName)}/games`);
  expect(games.body.games.filter((game) => game.status === 'verified').length === 1,
         `the server holds ${JSON.stringify(games.body.games)}`);
});

check('a game the server has not played yet when it answers is followed to its verdict; ' +
      'one past the server\'s limit can be sent again', async ({ browser }) => {
  // A server that answers at once, before any verdict, and takes two requests a minute from
  // an address: the name and one game.
  const quick = await startServer('quick.sqlite', ['--verdict-wait', '0', '--games-per-minute', '2']);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(`${quick.url}hall/`, { waitUntil: 'load' });
    await page.$eval('#register-name', (input) => (input.value = 'Pat'));
    await page.click('#register button');
    expect(await until(10, () => page.$eval('#register', (form) => form.hidden)), `not registered: ${await youLine(page)}`);
    await (await page.$('#send-file')).uploadFile(path.join(replays, 'sweep-and-fire.zfr'));
    expect(await until(10, async () => /waits for the server to play it again/.test(await youLine(page))),
           `the page says ${JSON.stringify(await youLine(page))}`);
    expect(await until(30, async () => /Verified: score 560, wave 1/.test(await youLine(page))),
           `the page says ${JSON.stringify(await youLine(page))}`);
    await (await page.$('#send-file')).uploadFile(path.join(replays, 'escape-with-saucer.zfr'));
    expect(await until(10, async () => /was not taken: too many .*\(try again in \d+ s\)/.test(await youLine(page))),
           `past the limit, the page says ${JSON.stringify(await youLine(page))}`);
    expect(await page.$eval('#send-again', (button) => !button.hidden), 'no way to send it again');
  } finally {
    await context.close();
    await quick.stop();
  }
});

check('the board shows the server\'s numbers, a page at a time', async ({ browser, server, world }) => {
  for (const [name, file] of Object.entries(others)) {
    const player = await api(server.url, '/api/players', { method: 'POST', body: JSON.stringify({ name }) });
    const sent = await api(server.url, '/api/games', {
      method: 'POST', body: fs.readFileSync(path.join(replays, file)),
      headers: { Authorization: `Bearer ${player.body.secret}` },
    });
    expect(sent.status === 201 || sent.status === 202, `${file} was not taken: ${JSON.stringify(sent.body)}`);
  }
  const board = await until(30, async () => {
    const answer = await api(server.url, '/api/board');
    return answer.body.entries.length === 4 && answer.body.entries;
  });
  expect(board, 'the server never listed the four games');
  const length = (frames) => `${Math.floor(frames / 3600)}:${String(Math.floor(frames / 60) % 60).padStart(2, '0')}`;
  const expected = board.map((entry) => [String(entry.rank), entry.name, entry.score.toLocaleString('en'),
                                         String(entry.wave), length(entry.frames)]);
  // Two rows a page: the board's four games on two pages.
  const page = world.paged = await browser.newPage();
  watchErrors(page, world.errors);
  await page.goto(`${server.url}hall/?rows=2#board`, { waitUntil: 'load' });
  const seen = [];
  for (const number of [1, 2]) {
    // The page's number and its rows read at once: the rows change when the answer comes.
    const shown = await until(10, () =>
      page.evaluate((number) => {
        const got = [...document.querySelectorAll('#board-rows tr')].map((tr) => [...tr.cells].map((td) => td.textContent));
        return document.getElementById('board-page').textContent === `Page ${number}` && got.length === 2 && got;
      }, number));
    expect(shown, `page ${number} shows ${JSON.stringify(await rows(page, '#board-rows'))}`);
    seen.push(...shown.map((row) => row.slice(0, 5)));
    const later = await page.$eval('#board-later', (link) => !link.hidden);
    expect(later === (number === 1), `page ${number}: the next page's link is ${later ? 'shown' : 'hidden'}`);
    if (later) await page.click('#board-later');
  }
  expect(JSON.stringify(seen) === JSON.stringify(expected),
         `the board shows ${JSON.stringify(seen)}, the server lists ${JSON.stringify(expected)}`);
  expect(seen[0][1] === myName && seen[0][4] === '5:44', `the first row is ${JSON.stringify(seen[0])}`);
  await page.click('#board-earlier');
  expect(await until(10, async () => (await text(page, '#board-page')) === 'Page 1'), 'no way back to the first page');
});

// Today's board asks the server for the daily games of the UTC date, whatever the player's
// time zone says: late on 6 May in UTC is already 7 May on Kiritimati.
check('Today shows the daily games of the UTC date alone', async ({ browser, server, world }) => {
  const page = await browser.newPage();
  watchErrors(page, world.errors);
  try {
    await page.emulateTimezone('Pacific/Kiritimati');
    await page.evaluateOnNewDocument(() => {
      const fixed = Date.UTC(2030, 4, 6, 23, 30);
      const RealDate = Date;
      Date = class extends RealDate {
        constructor(...given) { super(...(given.length ? given : [fixed])); }
        static now() { return fixed; }
      };
    });
    const asked = [];
    page.on('request', (request) => asked.push(request.url()));
    await page.goto(`${server.url}hall/#today`, { waitUntil: 'load' });
    expect(await until(10, async () => (await text(page, '#board-heading')).startsWith('Daily games of 2030-05-06')),
           `the heading is ${JSON.stringify(await text(page, '#board-heading'))}`);
    expect(asked.some((url) => /\/api\/board\?.*day=2030-05-06/.test(url)), `the page asked for ${JSON.stringify(asked)}`);
    expect((await rows(page, '#board-rows')).length === 0 && /No daily game/.test(await text(page, '#board-line')),
           `Today shows ${JSON.stringify(await rows(page, '#board-rows'))}`);
    await page.click('#board-all');
    expect(await until(10, async () => (await rows(page, '#board-rows')).length > 0), 'no way back to every game');
  } finally {
    await page.close();
  }
});

check('a player\'s games, and an entry with its chart and Download', async ({ page, world }) => {
  // A page behind another draws no frames, and a click waits for one.
  await page.bringToFront();
  await page.click('#your-games-link');
  const games = await until(10, async () => {
    const got = await rows(page, '#player-rows');
    return got.length > 0 && got;
  });
  // The refused files never became games: only the verified one is there.
  expect(games && games.length === 1 && games[0][5] === 'verified' && games[0][1] === '1,800',
         `the player's games are ${JSON.stringify(await rows(page, '#player-rows'))}`);
  const verified = await page.$$eval('#player-rows tr', (trs) =>
    trs.find((tr) => tr.cells[5].textContent === 'verified').querySelector('a[href^="#game/"]').getAttribute('href'));
  await page.click(`#player-rows a[href="${verified}"]`);
  const chart = await until(10, () =>
    page.$eval('#entry-chart-image', (image) => !image.closest('figure').hidden && image.complete && image.naturalWidth));
  expect(chart > 0, 'the entry shows no chart');
  const facts = await text(page, '#entry-facts');
  expect(/Score1,800/.test(facts) && /Length5:44/.test(facts), `the entry says ${facts}`);
  await page.click('#entry-download');
  const wanted = /^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_score-1800\.zfr$/;
  const file = await until(10, () => fs.readdirSync(world.downloads).find((name) => wanted.test(name)));
  expect(file, `no download named like a kept game: ${fs.readdirSync(world.downloads).join(', ') || 'none'}`);
  expect(fs.readFileSync(path.join(world.downloads, file)).equals(fs.readFileSync(path.join(replays, mine))),
         'the download is not the game byte for byte');
});

check('the name\'s key, saved to a file, takes the name to another browser', async ({ browser, page, server, world }) => {
  await page.click('#save-key');
  const keyFile = path.join(world.downloads, 'zentaflorix-hall-key-Zed_Tester.json');
  expect(await until(10, () => fs.existsSync(keyFile)), `no key file: ${fs.readdirSync(world.downloads).join(', ')}`);
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('zentaflorix-hall-player')));
  expect(JSON.parse(fs.readFileSync(keyFile, 'utf8')).secret === kept.secret, 'the key file holds another secret');
  const notJson = path.join(scratch, 'not-a-key.json');
  fs.writeFileSync(notJson, 'name=Zed');
  const nobody = path.join(scratch, 'nobody.json');
  fs.writeFileSync(nobody, JSON.stringify({ name: 'Nobody', secret: kept.secret }));
  const context = await browser.createBrowserContext();
  try {
    const other = await context.newPage();
    await other.goto(`${server.url}hall/`, { waitUntil: 'load' });
    const cases = [
      ['a file that is no key', notJson, /is not a saved key/],
      ['a key of a name the server does not have', nobody, /has no player named Nobody/],
      ['the saved key', keyFile, /You send games as Zed Tester again/],
    ];
    for (const [what, file, said] of cases) {
      await (await other.$('#key-file')).uploadFile(file);
      expect(await until(10, async () => said.test(await youLine(other))), `${what}: the page says ${await youLine(other)}`);
    }
    expect((await text(other, '#your-name')) === myName, 'the other browser does not send under the name');
  } finally {
    await context.close();
  }
});

check('Watch opens the game page with the game\'s address', async ({ page, server, world }) => {
  await page.bringToFront();
  const id = (await page.evaluate(() => location.hash)).replace('#game/', '');
  if (shots) {
    await page.screenshot({ path: path.join(shots, 'hall-entry-desktop.png'), fullPage: true });
    const phone = world.paged;
    await phone.bringToFront();
    await phone.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
    });
    await phone.goto(`${server.url}hall/#board`, { waitUntil: 'load' });
    await until(10, async () => (await rows(phone, '#board-rows')).length === 4);
    await phone.screenshot({ path: path.join(shots, 'hall-board-phone.png'), fullPage: true });
    await phone.evaluate((id) => (location.hash = `#game/${id}`), id);
    await until(10, () => phone.$eval('#entry-chart-image', (image) => image.complete && image.naturalWidth));
    await phone.screenshot({ path: path.join(shots, 'hall-entry-phone.png'), fullPage: true });
    await page.bringToFront();
    await page.goto(`${server.url}hall/#board`, { waitUntil: 'load' });
    await until(10, async () => (await rows(page, '#board-rows')).length === 4);
    await page.screenshot({ path: path.join(shots, 'hall-board-desktop.png'), fullPage: true });
    await page.evaluate((id) => (location.hash = `#game/${id}`), id);
    await until(10, () => page.$eval('#entry-watch', (link) => !link.hidden));
  }
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.click('#entry-watch')]);
  const address = new URL(page.url());
  expect(address.pathname === '/' && decodeURIComponent(address.hash) === `#replay-url=api/games/${id}/replay`,
         `Watch opened ${page.url()}`);
  if (!site) {
    console.log('  (no web build: the game page itself is not checked)');
    return;
  }
  await waitForGame(page);
  expect(await until(20, () => page.evaluate(() => Module.zfReplayWaiting === false)), 'the game never took the game');
  await sleep(1000);
  expect(!lines.some((line) => /cannot be played|not a recorded game|could not be fetched/.test(line)),
         `the game refused it: ${lines.join(' | ')}`);
  const said = await page.$eval('#menu-line', (line) => line.textContent);
  expect(!said, `the page's menu says ${said}`);
  // And back: the game page's menu leads to the hall of fame of the server that serves it.
  await page.click('#menu-button');
  const [entry] = await page.$$('xpath/.//button[text()="Hall of fame"]');
  expect(entry, 'the game page\'s menu has no Hall of fame');
  await Promise.all([page.waitForNavigation({ timeout: 20000 }), entry.click()]);
  expect(page.url() === `${server.url}hall/`, `the menu's Hall of fame opened ${page.url()}`);
});

check('a player removes their name on the page: it leaves the board and is free again', async ({ page, server, world }) => {
  await page.goto(`${server.url}hall/#board`, { waitUntil: 'load' });
  await until(10, async () => (await rows(page, '#board-rows')).length === 4);
  page.once('dialog', (dialog) => dialog.accept());
  await page.click('#remove-player');
  expect(await until(10, () => page.$eval('#register', (form) => !form.hidden)), `not removed: ${await youLine(page)}`);
  expect(!(await page.evaluate(() => localStorage.getItem('zentaflorix-hall-player'))), 'the secret is still kept');
  const board = await until(10, async () => {
    const got = await rows(page, '#board-rows');
    return got.length === 3 && got;
  });
  expect(board && !board.some((row) => row[1] === myName), `the board shows ${JSON.stringify(await rows(page, '#board-rows'))}`);
  const again = await api(server.url, '/api/players', { method: 'POST', body: JSON.stringify({ name: myName }) });
  expect(again.status === 201, `the name is not free again: ${again.status}`);
  // The removed name's old key, taken up again, no longer sends under the name's new owner.
  await (await page.$('#key-file')).uploadFile(path.join(world.downloads, 'zentaflorix-hall-key-Zed_Tester.json'));
  expect(await until(10, async () => /send games as Zed Tester again/.test(await youLine(page))), await youLine(page));
  await (await page.$('#send-file')).uploadFile(path.join(replays, mine));
  expect(await until(10, async () => /does not know the key of Zed Tester/.test(await youLine(page))),
         `with the old key, the page says ${await youLine(page)}`);
  expect(await page.$eval('#register', (form) => !form.hidden), 'no way to register another name');
});

// zf.hof written by hand with a name and sending on, and no server: the game page sends to
// the hall of fame that served it.
check('the game page sends to the server it came from when zf.hof names none', async ({ browser, server, world }) => {
  if (!site) {
    console.log('  (no web build: the game page is not checked)');
    return;
  }
  const context = await browser.createBrowserContext();
  try {
    const game = await context.newPage();
    watchErrors(game, world.errors);
    await game.goto(server.url, { waitUntil: 'load' });
    await waitForGame(game);
    await seedGameFiles(game, { 'zf.hof': 'name = Origin Zed\r\nsend = on\r\n' });
    await game.reload({ waitUntil: 'load' });
    await waitForGame(game);
    // A game started, paused and left: it is over a second and a half later.
    for (const key of ['Enter', 'Escape', 'Escape']) {
      await game.keyboard.press(key, { delay: 50 });
      await sleep(500);
    }
    const games = await until(30, async () => {
      const answer = await api(server.url, '/api/players/Origin%20Zed/games');
      return answer.status === 200 && answer.body.games.length > 0 && answer.body.games;
    });
    expect(games && games.length === 1, `the server has ${JSON.stringify(games)} of Origin Zed`);
  } finally {
    await context.close();
  }
});

check('the page says in one line that it is online only when the server is gone', async ({ server, world }) => {
  const page = world.paged;
  await page.bringToFront();
  await page.goto(`${server.url}hall/#board`, { waitUntil: 'load' });
  await until(10, async () => (await rows(page, '#board-rows')).length > 0);
  const before = world.errors.length;
  await server.stop();
  // The next view asks the server again.
  await page.evaluate(() => (location.hash = '#board/2'));
  const shown = await until(25, () => page.$eval('#offline', (line) => !line.hidden && line.textContent));
  expect(/online only/.test(shown || ''), `the page shows ${JSON.stringify(shown)}`);
  // The failed fetches from here on are what this check is about.
  world.errors.splice(before);
});

async function main() {
  const server = await startServer('hall.sqlite', ['--verdict-wait', '10000']);
  const browser = await launch();
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads);
  if (shots) fs.mkdirSync(shots, { recursive: true });
  let failed = 0;
  try {
    const { page, errors } = await desktopPage(browser, `${server.url}hall/`, downloads);
    const world = { browser, page, server, downloads, errors };
    world.world = world;
    failed += await runChecks(checks, world);
    // The answers the checks ask for (a bad or taken name, a refused game, an old key) are
    // errors to the browser, not to the page, which shows them.
    const expected = /Failed to load resource: the server responded with a status of (400|401|409|422)/;
    failed += reportErrors(errors.filter((error) => !expected.test(error)));
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log(`hall of fame page tests: ${failed ? `${failed} failed` : 'all passed'}`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
