'use strict';
// The page's menu: a button in the top right corner beside the picture that opens a short
// list of entries. It never covers the picture: where the picture would reach the corner,
// the room the menu takes (closed or open) is kept free as padding of the element that
// holds the picture, and the page fits the picture into what is left. Keys the browser keeps
// for itself (F1, F2, F3) reach the game through sendKey.
//
//   zfMenu.add(label, action)   an entry; action() may return a promise of a line to show
//   zfMenu.sendKey(key)         a key press for the game: 'F1' to 'F12', 'Escape', 'Enter'
//   zfMenu.say(text)            a line in the open menu, until it closes
//   zfMenu.note(text)           a line kept at the foot of the menu
window.zfMenu = (function () {
  var menu = document.createElement('nav');
  menu.id = 'menu';
  menu.innerHTML =
    '<button id="menu-button" type="button" aria-label="Menu" aria-expanded="false" ' +
    'aria-controls="menu-panel"><span></span><span></span><span></span></button>' +
    '<div id="menu-panel" hidden><ul id="menu-list"></ul><p id="menu-line" role="status"></p><p id="menu-note"></p></div>';
  var button = menu.querySelector('#menu-button');
  var panel = menu.querySelector('#menu-panel');
  var list = menu.querySelector('#menu-list');
  var line = menu.querySelector('#menu-line');
  var note = menu.querySelector('#menu-note');
  var holder = null;

  // Where the picture, as the page places it in the room its holder leaves (touch controls
  // may take the sides), keeps clear of the menu, nothing is needed; elsewhere the menu's
  // side (a wide room) or its top strip (a tall one) is added to the holder's padding, and
  // --zf-menu-top tells what lies below that strip where it starts.
  function keepRoom() {
    if (!holder) return;
    holder.style.paddingRight = holder.style.paddingTop = '';
    document.documentElement.style.removeProperty('--zf-menu-top');
    var style = getComputedStyle(holder);
    var padding = function (side) { return parseFloat(style['padding' + side]) || 0; };
    var width = holder.clientWidth - padding('Left') - padding('Right');
    var height = holder.clientHeight - padding('Top') - padding('Bottom');
    var pictureWidth = Math.min(width, height * 4 / 3);
    var pictureHeight = pictureWidth * 3 / 4;
    var left = padding('Left') + (width - pictureWidth) / 2;
    var top = padding('Top') + (style.alignItems === 'flex-start' ? 0 : (height - pictureHeight) / 2);
    var box = menu.getBoundingClientRect();
    var gap = 4;
    var clear = box.left >= left + pictureWidth + gap || box.bottom + gap <= top ||
                box.right + gap <= left || box.top >= top + pictureHeight + gap;
    if (clear) return;
    if (width * 3 >= height * 4) {
      holder.style.paddingRight = Math.max(padding('Right'), holder.clientWidth - box.left + gap) + 'px';
    } else {
      var strip = Math.max(padding('Top'), box.bottom + gap) + 'px';
      holder.style.paddingTop = strip;
      document.documentElement.style.setProperty('--zf-menu-top', strip);
    }
  }

  function open(shown) {
    panel.hidden = !shown;
    document.documentElement.classList.toggle('zf-menu-open', shown);
    button.setAttribute('aria-expanded', String(shown));
    if (!shown) line.textContent = '';
    keepRoom();
  }

  function say(text) {
    line.textContent = text || '';
    open(true);
  }

  // Menu buttons never keep the focus: Enter and Space belong to the game.
  function unfocusable(element) {
    element.addEventListener('mousedown', function (event) { event.preventDefault(); });
  }

  function add(label, action) {
    var item = document.createElement('li');
    var entry = document.createElement('button');
    entry.type = 'button';
    entry.textContent = label;
    unfocusable(entry);
    entry.addEventListener('click', function () {
      entry.blur();
      open(false);
      Promise.resolve(action()).then(function (text) {
        if (text) say(text);
      }, function (error) {
        say('That did not work: ' + (error && error.message ? error.message : error));
      });
    });
    item.appendChild(entry);
    list.appendChild(item);
    return entry;
  }

  // The browser's key codes, which the game's keyboard reads.
  var keyCodes = {Escape: 27, Enter: 13};
  for (var n = 1; n <= 12; ++n) keyCodes['F' + n] = 111 + n;

  function keyEvent(type, key) {
    var event = new KeyboardEvent(type, {key: key, code: key, bubbles: true, cancelable: true});
    Object.defineProperty(event, 'keyCode', {get: function () { return keyCodes[key]; }});
    Object.defineProperty(event, 'which', {get: function () { return keyCodes[key]; }});
    return event;
  }

  // Held for a few frames, as a finger would: the game polls once a frame.
  function sendKey(key) {
    if (!keyCodes[key]) throw new Error('no key ' + key);
    window.dispatchEvent(keyEvent('keydown', key));
    setTimeout(function () { window.dispatchEvent(keyEvent('keyup', key)); }, 100);
  }

  unfocusable(button);
  button.addEventListener('click', function () {
    button.blur();
    open(panel.hidden);
  });
  // A tap or click anywhere else closes it.
  window.addEventListener('pointerdown', function (event) {
    if (!panel.hidden && !menu.contains(event.target)) open(false);
  }, true);
  window.addEventListener('resize', keepRoom);

  // The picture with everything beside it, the menu included, fills the screen.
  function toggleFullScreen() {
    var element = document.fullscreenElement || document.webkitFullscreenElement;
    if (element) return (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    return (holder.requestFullscreen || holder.webkitRequestFullscreen).call(holder, {navigationUI: 'hide'});
  }

  window.addEventListener('DOMContentLoaded', function () {
    holder = document.getElementById('picture') || document.body;
    holder.appendChild(menu);
    if (document.fullscreenEnabled || document.webkitFullscreenEnabled) add('Full screen', toggleFullScreen);
    keepRoom();
  });

  return {
    add: add,
    sendKey: sendKey,
    say: say,
    note: function (text) { note.textContent = text; },
  };
})();
