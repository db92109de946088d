'use strict';
// The hall of fame's page: the board, today's daily games, a player's games, one game with
// its chart, and the player's own name, under which a recorded game dropped or chosen here is
// sent. Everything shown comes from the server's JSON and goes into the page as text, never
// as markup. The address says which view is shown (#board/2, #today, #player/NAME, #game/ID),
// so each can be linked, and Back works.
(function () {
  // One page of the board; ?rows=N asks for fewer or more (a small screen, a test).
  var ROWS = boundedNumber(new URLSearchParams(location.search).get('rows'), 1, 99) || 20;
  var FRAMES_PER_SECOND = 60;
  // The server takes no larger file; refused here, it costs no upload.
  var MOST_BYTES = 4 << 20;
  var FETCH_MS = 20000;
  // A game the verifiers have not played yet is asked after again, for so long.
  var PENDING_POLL_MS = 2000;
  var PENDING_POLLS = 30;
  var STORED = 'zentaflorix-hall-player';

  function byId(id) { return document.getElementById(id); }

  function boundedNumber(text, first, most) {
    if (typeof text === 'number') text = String(text);
    if (typeof text !== 'string' || !/^[0-9]{1,9}$/.test(text)) return null;
    var n = Number(text);
    return n >= first && n <= most ? n : null;
  }

  // An element with text children (never parsed as markup) and a few attributes.
  function el(tag, attributes) {
    var element = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (name) {
      element.setAttribute(name, attributes[name]);
    });
    for (var i = 2; i < arguments.length; ++i) {
      var child = arguments[i];
      element.append(child instanceof Node ? child : String(child));
    }
    return element;
  }

  // --- Talking to the server ---------------------------------------------------------------

  // A fetch that gives up after FETCH_MS; rejects only when the server cannot be reached
  // (then the page's one line says it is online only) or does not answer in time.
  function fetchBounded(path, init) {
    var controller = new AbortController();
    var timer = setTimeout(function () { controller.abort(); }, FETCH_MS);
    return fetch(path, Object.assign({signal: controller.signal, cache: 'no-store'}, init))
      .then(function (response) {
        byId('offline').hidden = true;
        return response;
      }, function (error) {
        byId('offline').hidden = false;
        throw error;
      })
      .finally(function () { clearTimeout(timer); });
  }

  // Resolves to {status, body, retryAfter}, body the answer's JSON ({} for any other).
  function api(path, init) {
    return fetchBounded(path, init).then(function (response) {
      var type = response.headers.get('Content-Type') || '';
      var body = /json/.test(type) ? response.json().catch(function () { return {}; })
                                   : Promise.resolve({});
      return body.then(function (json) {
        return {status: response.status, body: json || {},
                retryAfter: boundedNumber(response.headers.get('Retry-After'), 0, 86400)};
      });
    });
  }

  // Hands the bytes to the player as a download under that name.
  function offerFile(blob, name) {
    var link = el('a', {href: URL.createObjectURL(blob), download: name});
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  // The server's own sentence for an answer that is not what was hoped for.
  function fault(answer) {
    var said = answer.body.reason || answer.body.error;
    var text = typeof said === 'string' && said ? said : 'the server answered ' + answer.status;
    if (answer.retryAfter !== null && (answer.status === 429 || answer.status === 503)) {
      text += ' (try again in ' + answer.retryAfter + ' s)';
    }
    return text;
  }

  function unreachable(error) {
    return error && error.name === 'AbortError' ? 'the server did not answer in time'
                                                : 'the server cannot be reached';
  }

  // The API beside the page's folder, by relative paths, so that a server placed under a
  // folder of a larger site works too; the game page is that folder's index.
  var API = '../api/';
  function gamePath(id) { return API + 'games/' + id; }

  // --- What the numbers look like ------------------------------------------------------------

  function length(frames) {
    var seconds = Math.floor((Number(frames) || 0) / FRAMES_PER_SECOND);
    var rest = seconds % 60;
    return Math.floor(seconds / 60) + ':' + (rest < 10 ? '0' : '') + rest;
  }

  function two(n) { return (n < 10 ? '0' : '') + n; }

  // The server's times are UTC; the player reads them in their own.
  function localTime(iso) {
    var time = new Date(iso);
    return isNaN(time) ? null : time;
  }

  function day(iso) {
    var time = localTime(iso);
    return time ? time.getFullYear() + '-' + two(time.getMonth() + 1) + '-' + two(time.getDate())
                : '';
  }

  function dayAndTime(iso) {
    var time = localTime(iso);
    return time ? day(iso) + ' ' + two(time.getHours()) + ':' + two(time.getMinutes()) : '';
  }

  // The name the game keeps its own recorded games under: when it started, in local time,
  // and its score ("2026-12-15_21-04-33_score-1230.zfr").
  function keptName(entry) {
    var time = localTime(entry.played);
    if (!time) return 'zentaflorix-' + entry.id + '.zfr';
    return day(entry.played) + '_' + two(time.getHours()) + '-' + two(time.getMinutes()) + '-' +
           two(time.getSeconds()) + '_score-' + (Number(entry.score) || 0) + '.zfr';
  }

  function score(n) { return (Number(n) || 0).toLocaleString('en'); }

  // --- The player's own name -----------------------------------------------------------------

  // The name and its secret stay in this browser; the secret is sent only as the
  // Authorization of a game and is never shown, nor put into an address.
  function stored() {
    try {
      var player = JSON.parse(localStorage.getItem(STORED) || 'null');
      return player && typeof player.name === 'string' && typeof player.secret === 'string'
        ? player : null;
    } catch (error) {
      return null;
    }
  }

  // False when the browser keeps nothing for this site (a private window that refuses it).
  function keep(player) {
    try {
      localStorage.setItem(STORED, JSON.stringify({name: player.name, secret: player.secret}));
      return true;
    } catch (error) {
      return false;
    }
  }

  function showPlayer() {
    var player = stored();
    byId('register').hidden = !!player;
    byId('registered').hidden = !player;
    if (player) {
      byId('your-name').textContent = player.name;
      byId('your-games-link').href = '#player/' + encodeURIComponent(player.name);
    }
  }

  function say(text) { byId('you-line').textContent = text; }

  function register(event) {
    event.preventDefault();
    var name = byId('register-name').value;
    var button = event.target.querySelector('button[type=submit]');
    button.disabled = true;
    api(API + 'players', {method: 'POST', headers: {'Content-Type': 'application/json'},
                         body: JSON.stringify({name: name})})
      .then(function (answer) {
        if (answer.status === 201 && typeof answer.body.secret === 'string') {
          // The secret is shown this once: where the browser keeps nothing, the player gets
          // it as a file, so that the name is not lost.
          if (!keep(answer.body)) {
            saveKey(answer.body);
            say('The name ' + answer.body.name + ' is yours, but this browser would not keep ' +
                'its key: it comes to you as a file. Use it with "Use a saved key" once the ' +
                'browser keeps data for this site.');
            return;
          }
          say('The name ' + answer.body.name + ' is yours. This browser keeps its key: save ' +
              'the key to a file too, so that clearing the browser\'s data does not lose it.');
          showPlayer();
        } else if (answer.status === 409) {
          say('The name ' + name + ' is taken: choose another.');
        } else {
          say('The name was not registered: ' + fault(answer) + '.');
        }
      }, function (error) {
        say('The name was not registered: ' + unreachable(error) + '.');
      })
      .finally(function () { button.disabled = false; });
  }

  // The name's key as a file of the player's own, the one way to take the name to another
  // browser or to keep it past a clearing of this one's data.
  function saveKey(player) {
    if (!player) return;
    var text = JSON.stringify({name: player.name, secret: player.secret,
                               server: location.origin});
    offerFile(new Blob([text], {type: 'application/json'}),
              'zentaflorix-hall-key-' + player.name.replace(/ /g, '_') + '.json');
  }

  var NAME = /^[A-Za-z0-9._-](?:[A-Za-z0-9 ._-]{0,10}[A-Za-z0-9._-])?$/;
  var SECRET = /^[0-9a-f]{16,256}$/;

  // A key saved before: the name is taken up once the server says it has such a player (the
  // secret itself is tried by the first game sent).
  function useKey(file) {
    if (file.size > 4096) {
      say(file.name + ' is not a saved key.');
      return;
    }
    file.text().then(function (text) {
      var key = null;
      try {
        key = JSON.parse(text);
      } catch (error) {
        key = null;
      }
      if (!key || typeof key.name !== 'string' || !NAME.test(key.name) ||
          typeof key.secret !== 'string' || !SECRET.test(key.secret)) {
        say(file.name + ' is not a saved key.');
        return;
      }
      var games = API + 'players/' + encodeURIComponent(key.name) + '/games';
      return api(games).then(function (answer) {
        if (answer.status === 404) {
          say('This hall of fame has no player named ' + key.name + '.');
        } else if (answer.status !== 200) {
          say('The key was not taken: ' + fault(answer) + '.');
        } else {
          var kept = keep({name: answer.body.name, secret: key.secret});
          say(kept ? 'You send games as ' + answer.body.name + ' again.'
                   : 'This browser would not keep the key: allow this site to store data.');
          showPlayer();
        }
      }, function (error) {
        say('The key was not taken: ' + unreachable(error) + '.');
      });
    });
  }

  // The player leaves the hall: their name and every game of theirs go from the server, and
  // the name is free again. Asked once more first, since nothing brings them back.
  function removePlayer() {
    var player = stored();
    if (!player) return;
    if (!confirm('Remove the name ' + player.name + ' and every game sent under it from the ' +
                 'hall of fame? This cannot be undone.')) return;
    api(API + 'players/' + encodeURIComponent(player.name),
        {method: 'DELETE', headers: {'Authorization': 'Bearer ' + player.secret}})
      .then(function (answer) {
        if (answer.status === 200 || answer.status === 404) {
          localStorage.removeItem(STORED);
          say('The name ' + player.name + ' and its games are removed.');
          showPlayer();
          refreshView();
        } else {
          say('The name was not removed: ' + fault(answer) + '.');
        }
      }, function (error) {
        say('The name was not removed: ' + unreachable(error) + '.');
      });
  }

  // --- Sending a game ------------------------------------------------------------------------

  var lastFile = null;

  function entryLink(id, text) {
    return el('a', {href: '#game/' + id}, text);
  }

  function sayVerdict(answer, before) {
    var body = answer.body;
    var line = byId('you-line');
    line.textContent = before;
    var id = boundedNumber(body.id, 1, 2147483647);
    if (body.status === 'verified') {
      line.append('Verified: score ' + score(body.score) + ', wave ' + body.wave +
                  (body.rank ? ', rank ' + body.rank + ' on the board' : '') + '. ');
    } else if (body.status === 'pending') {
      line.append('Sent: it waits for the server to play it again. ');
    } else if (body.status === 'refused') {
      line.append('Refused: ' + (body.reason || 'the server gave no reason') + '. ');
    } else {
      line.append('The server\'s answer is not one this page knows: ' + fault(answer) + '. ');
    }
    if (id) line.append(entryLink(id, 'See the entry'));
    return id;
  }

  // A pending game is asked after until it has its verdict, or for so long.
  function followPending(id, polls) {
    if (polls <= 0) {
      say('The server has not played the game again yet: it shows under your games once it has.');
      return;
    }
    setTimeout(function () {
      api(gamePath(id)).then(function (answer) {
        if (answer.status !== 200 || answer.body.status === 'pending') {
          followPending(id, polls - 1);
          return;
        }
        sayVerdict(answer, '');
        refreshView();
      }, function () { followPending(id, polls - 1); });
    }, PENDING_POLL_MS);
  }

  function send(file) {
    var player = stored();
    byId('send-again').hidden = true;
    if (!player) {
      say('Register a name first: games are sent under it.');
      return;
    }
    if (file.size === 0 || file.size > MOST_BYTES) {
      say(file.name + ' is not a recorded game: it is ' +
          (file.size ? 'too large' : 'empty') + '.');
      return;
    }
    lastFile = file;
    say('Sending ' + file.name + '\u2026');
    file.arrayBuffer().then(function (bytes) {
      api(API + 'games', {method: 'POST', body: bytes,
                          headers: {'Authorization': 'Bearer ' + player.secret,
                                    'Content-Type': 'application/octet-stream'}})
        .then(function (answer) { showSent(file, player, answer); }, function (error) {
          say(file.name + ' was not sent: ' + unreachable(error) + '.');
          byId('send-again').hidden = false;
        });
    }, function () {
      say(file.name + ' could not be read: it may have been moved or removed.');
    });
  }

  // What the server said of a game sent under the player's name.
  function showSent(file, player, answer) {
    if (answer.status === 201 || answer.status === 202 || answer.status === 422) {
      var id = sayVerdict(answer, file.name + ': ');
      if (answer.body.status === 'pending' && id) followPending(id, PENDING_POLLS);
      refreshView();
    } else if (answer.status === 200) {
      sayVerdict(answer, file.name + ' was sent before, and is listed once. ');
    } else if (answer.status === 401) {
      // The key stays until another name takes its place: it is the name's only key, and
      // the answer may be a passing fault.
      say('The server does not know the key of ' + player.name + ' (was the name removed?). ' +
          'Register another name, or use a saved key.');
      byId('register').hidden = false;
    } else {
      say(file.name + ' was not taken: ' + fault(answer) + '.');
      byId('send-again').hidden = false;
    }
  }

  // --- The views -----------------------------------------------------------------------------

  // The page's style puts the player's own block below a game or a player's games, which are
  // what the player came for there.
  function showOnly(id) {
    ['board', 'player', 'entry'].forEach(function (view) { byId(view).hidden = view !== id; });
    document.body.dataset.view = id;
  }

  function nameLink(name) {
    return el('a', {href: '#player/' + encodeURIComponent(name)}, name);
  }

  function cell(content, className) {
    return el('td', className ? {class: className} : {}, content);
  }

  // The daily game's date is the UTC one, whatever the player's time zone.
  function todayUtc() { return new Date().toISOString().slice(0, 10); }

  // The board of every game (view 'board'), or of today's daily games (view 'today').
  function showBoard(view, page) {
    showOnly('board');
    var rows = byId('board-rows');
    var line = byId('board-line');
    var today = view === 'today' ? todayUtc() : '';
    line.textContent = 'Loading\u2026';
    byId('board-all').setAttribute('aria-current', today ? 'false' : 'page');
    byId('board-today').setAttribute('aria-current', today ? 'page' : 'false');
    // One row more than a page tells whether a next page follows.
    api(API + 'board?limit=' + (ROWS + 1) + '&offset=' + (page - 1) * ROWS +
        (today ? '&day=' + today : '')).then(function (answer) {
      if (answer.status !== 200 || !Array.isArray(answer.body.entries)) {
        line.textContent = 'The board could not be read: ' + fault(answer) + '.';
        return;
      }
      var entries = answer.body.entries;
      rows.replaceChildren.apply(rows, entries.slice(0, ROWS).map(function (entry) {
        var id = boundedNumber(entry.id, 1, 2147483647);
        return el('tr', {},
                  // The score leads to the game: its chart, Watch and Download.
                  cell(entry.rank, 'number'), cell(nameLink(entry.name)),
                  cell(id ? entryLink(id, score(entry.score)) : score(entry.score), 'number'),
                  cell(entry.wave, 'number'), cell(length(entry.frames), 'number'),
                  cell(day(entry.played)));
      }));
      line.textContent = entries.length ? '' : page > 1 ? 'No games this far down.'
                       : today ? 'No daily game of today is listed yet.' : 'No game is listed yet.';
      byId('board-heading').textContent = today
        ? 'Daily games of ' + today + ' (rules ' + answer.body.rules + ')'
        : 'Best games (rules ' + answer.body.rules + ')';
      byId('board-page').textContent = 'Page ' + page;
      byId('board-earlier').hidden = page <= 1;
      byId('board-earlier').href = '#' + view + '/' + (page - 1);
      byId('board-later').hidden = entries.length <= ROWS;
      byId('board-later').href = '#' + view + '/' + (page + 1);
    }, function (error) {
      line.textContent = 'The board could not be read: ' + unreachable(error) + '.';
    });
  }

  function verdictText(entry) {
    if (entry.status === 'verified') return 'verified';
    if (entry.status === 'refused') return 'refused: ' + entry.reason;
    return 'waiting to be played again';
  }

  function showPlayerGames(name) {
    showOnly('player');
    byId('player-heading').textContent = 'Games of ' + name;
    var rows = byId('player-rows');
    var line = byId('player-line');
    rows.replaceChildren();
    line.textContent = 'Loading\u2026';
    api(API + 'players/' + encodeURIComponent(name) + '/games').then(function (answer) {
      if (answer.status !== 200 || !Array.isArray(answer.body.games)) {
        line.textContent = answer.status === 404
          ? 'No player has the name ' + name + '.'
          : 'The games could not be read: ' + fault(answer) + '.';
        return;
      }
      byId('player-heading').textContent = 'Games of ' + answer.body.name;
      var games = answer.body.games;
      rows.replaceChildren.apply(rows, games.map(function (entry) {
        var verified = entry.status === 'verified';
        var id = boundedNumber(entry.id, 1, 2147483647);
        return el('tr', {},
                  cell(dayAndTime(entry.sent)), cell(verified ? score(entry.score) : '', 'number'),
                  cell(verified ? entry.wave : '', 'number'),
                  cell(verified ? length(entry.frames) : '', 'number'), cell(day(entry.played)),
                  cell(verdictText(entry)), cell(id ? entryLink(id, 'Entry') : ''));
      }));
      line.textContent = games.length ? '' : 'No game sent yet.';
    }, function (error) {
      line.textContent = 'The games could not be read: ' + unreachable(error) + '.';
    });
  }

  var shownEntry = null;

  function fact(list, term, value) {
    list.append(el('dt', {}, term), el('dd', {}, value));
  }

  function showEntry(id) {
    showOnly('entry');
    shownEntry = null;
    var facts = byId('entry-facts');
    var line = byId('entry-line');
    var watch = byId('entry-watch');
    var chart = byId('entry-chart');
    facts.replaceChildren();
    watch.hidden = true;
    chart.hidden = true;
    byId('entry-heading').textContent = 'Game ' + id;
    line.textContent = 'Loading\u2026';
    api(gamePath(id)).then(function (answer) {
      if (answer.status !== 200) {
        line.textContent = answer.status === 404
          ? 'There is no game ' + id + '.'
          : 'The game could not be read: ' + fault(answer) + '.';
        return;
      }
      var entry = answer.body;
      shownEntry = entry;
      line.textContent = '';
      byId('entry-heading').replaceChildren('Game ' + id + ' by ', nameLink(entry.name));
      var verified = entry.status === 'verified';
      if (verified) {
        fact(facts, 'Score', score(entry.score));
        fact(facts, 'Wave', entry.wave);
        fact(facts, 'Length', length(entry.frames));
      }
      fact(facts, 'Verdict', verdictText(entry));
      fact(facts, 'Played', dayAndTime(entry.played));
      fact(facts, 'Sent', dayAndTime(entry.sent));
      fact(facts, 'Rules', entry.rules);
      fact(facts, 'Program', entry.program);
      // The game page takes a recorded game of this site from its address (replays.js).
      watch.href = '../#replay-url=' + encodeURIComponent('api/games/' + id + '/replay');
      watch.hidden = !verified;
      if (verified) {
        byId('entry-chart-image').src = gamePath(id) + '/chart.svg';
        chart.hidden = false;
      }
    }, function (error) {
      line.textContent = 'The game could not be read: ' + unreachable(error) + '.';
    });
  }

  // Fetched, then handed over as a file of the game's own kind of name: the server's own
  // name for it would win over a link's.
  function download() {
    var entry = shownEntry;
    if (!entry) return;
    var line = byId('entry-line');
    var answered = false;
    fetchBounded(gamePath(entry.id) + '/replay')
      .then(function (response) {
        answered = true;
        if (!response.ok) throw new Error('the server answered ' + response.status);
        return response.blob();
      })
      .then(function (blob) { offerFile(blob, keptName(entry)); })
      .catch(function (error) {
        line.textContent = 'The game could not be downloaded: ' +
                           (answered ? error.message : unreachable(error)) + '.';
      });
  }

  // #board/N, #today/N, #player/NAME, #game/ID; anything else is the board's first page.
  function refreshView() {
    var hash = location.hash.slice(1);
    var slash = hash.indexOf('/');
    var view = slash < 0 ? hash : hash.slice(0, slash);
    var rest = slash < 0 ? '' : hash.slice(slash + 1);
    var name = null;
    try {
      name = decodeURIComponent(rest);
    } catch (error) {
      name = null;
    }
    if (view === 'game' && boundedNumber(rest, 1, 2147483647)) showEntry(Number(rest));
    else if (view === 'player' && name) showPlayerGames(name);
    else if (view === 'today') showBoard('today', boundedNumber(rest, 1, 100000) || 1);
    else showBoard('board', view === 'board' ? boundedNumber(rest, 1, 100000) || 1 : 1);
  }

  function start() {
    showPlayer();
    byId('register').addEventListener('submit', register);
    byId('send-file').addEventListener('change', function (event) {
      var file = event.target.files[0];
      event.target.value = '';
      if (file) send(file);
    });
    byId('send-again').addEventListener('click', function () { if (lastFile) send(lastFile); });
    byId('entry-download').addEventListener('click', download);
    byId('remove-player').addEventListener('click', removePlayer);
    byId('save-key').addEventListener('click', function () { saveKey(stored()); });
    byId('key-file').addEventListener('change', function (event) {
      var file = event.target.files[0];
      event.target.value = '';
      if (file) useKey(file);
    });
    // A file dropped anywhere on the page is sent, not opened by the browser.
    window.addEventListener('dragover', function (event) {
      event.preventDefault();
      byId('drop').classList.add('over');
    });
    window.addEventListener('dragleave', function () { byId('drop').classList.remove('over'); });
    window.addEventListener('drop', function (event) {
      event.preventDefault();
      byId('drop').classList.remove('over');
      var file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) send(file);
    });
    // A view chosen far down the board starts at its top.
    window.addEventListener('hashchange', function () {
      window.scrollTo(0, 0);
      refreshView();
    });
    // Another tab registered or sent under a name: this one follows.
    window.addEventListener('storage', function (event) {
      if (event.key === STORED) showPlayer();
    });
    refreshView();
  }

  start();
})();
