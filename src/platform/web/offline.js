'use strict';
// The page's side of playing offline: it registers the service worker (sw.js) that keeps this
// version's files. At every visit the browser asks the server whether the worker changed, and
// a new one fetches its version in the background while the game plays; it takes over when no
// page of the old version is left open: at the game's next start.
(function () {
  // Browsers without service workers, and pages not served from a secure address, play
  // online only.
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(function (error) {
    console.warn('The game will not be kept for offline play: ' + error.message);
  });
})();
