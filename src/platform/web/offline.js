'use strict';
// The page's side of playing offline: it registers the service worker (sw.js) that keeps this
// version's files, and before the game starts it takes a new version that was fetched in the
// background on an earlier visit, by starting the page again under it. zfOffline.ready
// resolves when the game may start.
window.zfOffline = (function () {
  // Where another tab still plays the old version, this one plays it too.
  var TAKE_OVER_WAIT_MS = 3000;

  function takeNewVersion(registration) {
    return new Promise(function (resolve) {
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        location.reload();
      });
      registration.waiting.postMessage('take-new-version');
      setTimeout(resolve, TAKE_OVER_WAIT_MS);
    });
  }

  function start() {
    // Browsers without service workers, and pages not served from a secure address, play
    // online only.
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve();
    return navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then(function (registration) {
      if (registration.waiting && navigator.serviceWorker.controller) return takeNewVersion(registration);
    }, function (error) {
      console.warn('The game will not be kept for offline play: ' + error.message);
    });
  }

  return {ready: start()};
})();
