'use strict';
// Recorded games on the page. A game chosen with the file button, dropped on the page or
// carried in the page's address (index.html#replay= and the whole file in base64url, or
// index.html#replay-url= and the address of the file on this same site, which the hall of
// fame's Watch gives) is handed to the game, which plays it from its title screen or its list
// of kept games; each kept game is offered as a download and as such a link. The entries go
// into the page's menu beside the picture, with the way to the hall of fame.
window.zfReplays = (function () {
  // Where the game looks for a game handed over (src/platform/web/BrowserPage.cpp).
  var SHARED = '/tmp/zf-shared.zfr';
  var PREFIX = '#replay=';
  var URL_PREFIX = '#replay-url=';
  // A fetch that has not finished by then will not: the player hears so.
  var FETCH_MS = 20000;
  // No kept game comes near this; anything larger is not one.
  var MOST_BYTES = 4 << 20;

  function gameRuns() {
    return window.Module && Module.FS && Module.zfFrames > 0;
  }

  // Hands the bytes to the game once it runs.
  function play(bytes) {
    if (!gameRuns()) {
      setTimeout(function () { play(bytes); }, 200);
      return;
    }
    Module.FS.writeFile(SHARED, bytes);
    Module.zfReplayWaiting = true;
  }

  function playFile(file) {
    if (file.size > MOST_BYTES) {
      zfMenu.say(file.name + ' is too large to be a recorded game.');
      return;
    }
    file.arrayBuffer().then(function (buffer) { play(new Uint8Array(buffer)); });
  }

  function toBase64url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // The bytes, or null when the text is not base64url.
  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length > MOST_BYTES * 4 / 3 + 4) return null;
    var binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function linkFor(bytes) {
    return location.href.split('#')[0] + PREFIX + toBase64url(bytes);
  }

  // A fetch that gives up after ms: a server that stopped answering is not waited for.
  function fetchHere(address, ms, init) {
    var controller = new AbortController();
    var timer = setTimeout(function () { controller.abort(); }, ms);
    return fetch(address, Object.assign({signal: controller.signal}, init)).finally(function () {
      clearTimeout(timer);
    });
  }

  // Only a file of the site that serves this page is fetched: a link cannot make the page
  // reach for another site, or hand the game whatever that site says.
  function playFromUrl(text) {
    var address = null;
    try {
      address = new URL(decodeURIComponent(text), location.href);
    } catch (error) {
      address = null;
    }
    if (!address || address.origin !== location.origin) {
      zfMenu.say('The link does not name a recorded game on this site.');
      return;
    }
    fetchHere(address.href, FETCH_MS, {cache: 'no-store'}).then(function (response) {
      if (!response.ok) throw new Error('the server answered ' + response.status);
      var length = Number(response.headers.get('Content-Length'));
      if (length > MOST_BYTES) throw new Error('it is too large to be a recorded game');
      return response.arrayBuffer();
    }).then(function (buffer) {
      if (buffer.byteLength === 0 || buffer.byteLength > MOST_BYTES) {
        throw new Error('what came is not a recorded game');
      }
      play(new Uint8Array(buffer));
    }).catch(function (error) {
      var why = error.name === 'AbortError' ? 'the server did not answer in time'
              : error instanceof TypeError ? 'the server cannot be reached' : error.message;
      zfMenu.say('The recorded game could not be fetched: ' + why + '.');
    });
  }

  // The game in the address, played once; the address keeps it, so a reload plays it again.
  function playFromAddress() {
    if (location.hash.indexOf(URL_PREFIX) === 0) {
      playFromUrl(location.hash.slice(URL_PREFIX.length));
      return;
    }
    if (location.hash.indexOf(PREFIX) !== 0) return;
    var bytes = fromBase64url(location.hash.slice(PREFIX.length));
    if (bytes && bytes.length > 0) play(bytes);
    else zfMenu.say('The link does not carry a whole recorded game.');
  }

  // The kept games, newest first by their names (which begin with the date and time).
  function keptGames() {
    var folder = Module.zfHome + '/zentaflorix/replays';
    var names = [];
    try {
      names = Module.FS.readdir(folder).filter(function (name) { return /\.zfr$/.test(name); });
    } catch (error) {
      return [];
    }
    return names.sort().reverse().map(function (name) {
      return {name: name, bytes: Module.FS.readFile(folder + '/' + name)};
    });
  }

  // A small list of the kept games, each with its download and its link, until closed.
  var dialog = document.createElement('dialog');
  dialog.id = 'replays';
  dialog.style.cssText = 'background: #111; color: #ddd; border: 1px solid #555; font: 15px/1.4 sans-serif;';
  function showKeptGames() {
    if (!gameRuns()) return 'The game is still loading.';
    var games = keptGames();
    dialog.innerHTML = '';
    var heading = document.createElement('p');
    heading.textContent = games.length ? 'Kept games: download one, or copy its link to share it.'
                                       : 'No game is kept yet: play one first.';
    dialog.appendChild(heading);
    var list = document.createElement('ul');
    games.forEach(function (game) {
      var item = document.createElement('li');
      var label = document.createElement('span');
      label.textContent = game.name.replace(/\.zfr$/, '') + ' ';
      var save = document.createElement('button');
      save.type = 'button';
      save.textContent = 'Download';
      save.addEventListener('click', function () {
        zfSaves.download(new Blob([game.bytes], {type: 'application/octet-stream'}), game.name);
      });
      var link = document.createElement('a');
      link.href = linkFor(game.bytes);
      link.textContent = 'Link';
      var copy = document.createElement('button');
      copy.type = 'button';
      copy.textContent = 'Copy link';
      copy.addEventListener('click', function () {
        navigator.clipboard.writeText(link.href).then(function () { copy.textContent = 'Copied'; },
                                                      function () { copy.textContent = 'Use the link'; });
      });
      item.append(label, save, ' ', copy, ' ', link);
      list.appendChild(item);
    });
    dialog.appendChild(list);
    var close = document.createElement('button');
    close.type = 'button';
    close.textContent = 'Close';
    close.addEventListener('click', function () { dialog.close(); });
    dialog.appendChild(close);
    dialog.showModal();
  }

  var picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.zfr';
  picker.hidden = true;
  picker.addEventListener('change', function () {
    var file = picker.files[0];
    picker.value = '';
    if (file) playFile(file);
  });

  window.addEventListener('dragover', function (event) { event.preventDefault(); });
  window.addEventListener('drop', function (event) {
    event.preventDefault();
    var file = event.dataTransfer && event.dataTransfer.files[0];
    if (file) playFile(file);
  });
  window.addEventListener('hashchange', playFromAddress);
  window.addEventListener('DOMContentLoaded', function () {
    document.body.append(picker, dialog);
    playFromAddress();
  });

  zfMenu.add('Replays (F2)', function () { zfMenu.sendKey('F2'); });
  zfMenu.add('Watch a replay file\u2026', function () { picker.click(); });
  zfMenu.add('Share kept games\u2026', showKeptGames);

  // The hall of fame stands beside the game on the server that serves both (hall/, relative,
  // so a server placed under a folder works too). It is online only: the entry asks the board
  // first, so that an offline start or a plain web host gives one line instead of a browser's
  // error page, and nothing is asked before the player chooses it.
  function openHall() {
    var gone = 'The hall of fame is online only, on the server that serves the game: ' +
               'it cannot be reached from here.';
    return fetchHere('api/board?limit=1', 5000, {cache: 'no-store'}).then(function (response) {
      var json = /json/.test(response.headers.get('Content-Type') || '');
      if (!response.ok || !json) return gone;
      location.assign('hall/');
      return '';
    }, function () { return gone; });
  }
  zfMenu.add('Hall of fame', openHall);

  return {play: play, linkFor: linkFor, keptGames: keptGames, fromBase64url: fromBase64url};
})();
