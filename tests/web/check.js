'use strict';
// What every web test file checks with: a failed expectation, polling, and the errors a
// page shows in its console.

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Failure extends Error {}
function expect(condition, message) {
  if (!condition) throw new Failure(message);
}

// Polls fn until it returns something true, for at most seconds; returns its last value.
async function until(seconds, fn) {
  const end = Date.now() + seconds * 1000;
  let value;
  do {
    value = await fn();
    if (value) return value;
    await sleep(200);
  } while (Date.now() < end);
  return value;
}

// Every console error and uncaught exception of a page, to be found empty at the end.
function watchErrors(page, errors) {
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => errors.push(`exception: ${error.message}`));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
}

// Runs checks ({name, fn}) in order on one world, printing each; a check that throws
// something other than a failed expectation leaves the world in an unknown state, and ends
// the run. Resolves to how many failed.
async function runChecks(checks, world) {
  let failed = 0;
  for (const { name, fn } of checks) {
    try {
      await fn(world);
      console.log(`ok: ${name}`);
    } catch (error) {
      failed += 1;
      console.log(`FAIL: ${name}: ${error instanceof Failure ? error.message : error.stack}`);
      if (!(error instanceof Failure)) break;
    }
  }
  return failed;
}

// 1 when the errors watchErrors gathered are not none, after printing them; else 0.
function reportErrors(errors) {
  if (errors.length) {
    console.log(`FAIL: the console shows errors:\n  ${errors.join('\n  ')}`);
    return 1;
  }
  console.log('ok: no error in the console');
  return 0;
}

module.exports = { sleep, Failure, expect, until, watchErrors, runChecks, reportErrors };
