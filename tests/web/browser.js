'use strict';
// Debian's chromium, headless, driven by puppeteer-core: never a browser of puppeteer's own.
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { watchErrors } = require('./check');

const chromium = process.env.ZF_CHROMIUM || '/usr/bin/chromium';

// A browser with a fresh profile of its own, removed again by close(). extraFlags add to the
// quiet headless set, for the few runs that need more (sound without a key press).
async function launch(extraFlags = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zf-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    pipe: true,
    ignoreDefaultArgs: true,
    args: [
      '--headless',
      // Chromium's sandbox refuses to start as root; anyone else keeps it.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      `--user-data-dir=${profile}`,
      '--remote-debugging-pipe',
      ...extraFlags,
      'about:blank',
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Opens (or reloads) the game and waits until it has read its files and shown its first
// picture.
async function waitForGame(page, timeout = 30000) {
  await page.waitForFunction(() => window.zfReadyAt !== undefined, { timeout, polling: 50 });
}

// A desktop-sized page at url, its console errors gathered (check.js's watchErrors) and its
// downloads let into the folder downloads; resolves to { page, errors }.
async function desktopPage(browser, url, downloads) {
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(url, { waitUntil: 'load' });
  return { page, errors };
}

module.exports = { launch, waitForGame, desktopPage };
