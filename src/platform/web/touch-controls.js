'use strict';
// The page on a phone or tablet: controls beside the picture, each pressing the key the
// player bound to its action, shown on a touch device while no pad is connected; and full
// screen for the element that holds the picture and its controls together, with landscape
// held there. The page (shell.html) loads this before the game and hands Module.zfFullScreen
// and Module.zfControlKey to it.
window.zfTouch = (function () {
  // Each control's key as a keyboard would send it ({key, code, keyCode, location}), or null
  // where its action has no key the page can send: the game names them (controlKey below)
  // at its start and whenever the player changes the controls.
  var keys = {};
  // The left side moves, the right side acts; a finger slides only within its own group.
  var layout = {
    'touch-left': {row: ['Pause', 'Back'], main: ['Up', 'Left', 'Right', 'Down'], mainClass: 'touch-pad'},
    'touch-right': {row: ['Full screen'], main: ['Select', 'Fire'], mainClass: 'touch-act'},
  };
  var labels = {Fire: 'FIRE', Select: 'SELECT', Pause: 'PAUSE', Back: 'BACK', 'Full screen': 'FULL'};

  var root = document.documentElement;
  var stage = document.getElementById('picture');
  var controls = document.createElement('div');
  controls.id = 'touch-controls';

  function button(name, group) {
    var element = document.createElement('button');
    element.type = 'button';
    element.className = 'touch-button' + (labels[name] ? '' : ' touch-arrow');
    element.setAttribute('aria-label', name);
    element.dataset.key = name;
    element.dataset.group = group;
    element.textContent = labels[name] || '';
    return element;
  }
  Object.keys(layout).forEach(function (id) {
    var side = document.createElement('div');
    side.id = id;
    side.className = 'touch-side';
    var row = document.createElement('div');
    row.className = 'touch-row';
    layout[id].row.forEach(function (name) {
      var small = button(name, name);
      small.classList.add('touch-small');
      row.appendChild(small);
    });
    var main = document.createElement('div');
    main.className = layout[id].mainClass;
    layout[id].main.forEach(function (name) { main.appendChild(button(name, id)); });
    side.appendChild(row);
    side.appendChild(main);
    controls.appendChild(side);
  });
  stage.appendChild(controls);
  var fullScreenButton = controls.querySelector('[data-key="Full screen"]');

  // The game takes its keys from the whole window, as SDL reads them from a keyboard: a
  // key's label from the legacy keyCode and the location, the key itself from the code.
  function sendKey(key, type) {
    var event = new KeyboardEvent(type, {key: key.key, code: key.code, location: key.location,
                                         bubbles: true, cancelable: true});
    Object.defineProperty(event, 'keyCode', {value: key.keyCode});
    Object.defineProperty(event, 'which', {value: key.keyCode});
    window.dispatchEvent(event);
  }

  // A control whose action has no key presses nothing, and shows it: a key the player left
  // unbound would reach no action either.
  function controlKey(name, key) {
    keys[name] = key;
    var control = controls.querySelector('[data-key="' + name + '"]');
    if (control) control.classList.toggle('unbound', !key);
  }

  // Every finger on its own: a control is held while any finger is on it, and its key goes
  // up when the last one leaves. A finger stays with the group it went down on: a thumb
  // slides from Left to Right without lifting, lets go off the pad and takes hold again
  // when it slides back, but never slides onto Fire or Back. The key that goes up is the
  // one that went down, even when the controls changed in between.
  var fingers = new Map();  // touch identifier -> {group, control under it or null}
  var held = new Map();     // control -> {fingers: how many hold it, key: the key it pressed}
  function hold(control) {
    var holding = held.get(control);
    if (holding) {
      holding.fingers += 1;
      return;
    }
    var key = keys[control.dataset.key];
    held.set(control, {fingers: 1, key: key});
    control.classList.add('held');
    if (key) sendKey(key, 'keydown');
  }
  function letGo(control) {
    var holding = held.get(control);
    holding.fingers -= 1;
    if (holding.fingers > 0) return;
    held.delete(control);
    control.classList.remove('held');
    if (holding.key) sendKey(holding.key, 'keyup');
  }
  function controlAt(touch) {
    var element = document.elementFromPoint(touch.clientX, touch.clientY);
    var control = element && element.closest('[data-key]');
    return control && controls.contains(control) ? control : null;
  }
  function moveFinger(finger, control) {
    if (finger.control === control) return;
    if (finger.control) letGo(finger.control);
    finger.control = control;
    if (control) hold(control);
  }
  function lift(id) {
    var finger = fingers.get(id);
    if (!finger) return;
    moveFinger(finger, null);
    fingers.delete(id);
  }
  function eachChanged(event, fn) {
    event.preventDefault();
    for (var i = 0; i < event.changedTouches.length; ++i) fn(event.changedTouches[i]);
  }
  controls.addEventListener('touchstart', function (event) {
    eachChanged(event, function (touch) {
      var control = controlAt(touch);
      if (!control) return;
      var finger = {group: control.dataset.group, control: null};
      fingers.set(touch.identifier, finger);
      moveFinger(finger, control);
    });
  }, {passive: false});
  controls.addEventListener('touchmove', function (event) {
    eachChanged(event, function (touch) {
      var finger = fingers.get(touch.identifier);
      if (!finger) return;
      var control = controlAt(touch);
      moveFinger(finger, control && control.dataset.group === finger.group ? control : null);
    });
  }, {passive: false});
  ['touchend', 'touchcancel'].forEach(function (name) {
    controls.addEventListener(name, function (event) {
      eachChanged(event, function (touch) { lift(touch.identifier); });
    }, {passive: false});
  });
  // A page hidden with a finger down never hears it lift.
  function letGoOfEverything() {
    fingers.forEach(function (finger, id) { lift(id); });
  }
  window.addEventListener('blur', letGoOfEverything);
  // No long-press menu, anywhere.
  window.addEventListener('contextmenu', function (event) { event.preventDefault(); }, true);

  // Touch controls on a touch device (a coarse pointer, touch points, or a first touch),
  // never with a mouse alone; hidden while a pad is connected, back when it goes.
  var coarse = window.matchMedia('(any-pointer: coarse)');
  var touchSeen = false;
  var pads = new Set();
  function showControls() {
    var touch = touchSeen || coarse.matches || navigator.maxTouchPoints > 0;
    var show = touch && pads.size === 0;
    if (!show) letGoOfEverything();
    root.classList.toggle('zf-touch', show);
  }
  if (coarse.addEventListener) coarse.addEventListener('change', showControls);
  window.addEventListener('touchstart', function () {
    if (!touchSeen) {
      touchSeen = true;
      showControls();
    }
  }, true);
  var present = navigator.getGamepads ? navigator.getGamepads() : [];
  Array.prototype.forEach.call(present || [], function (pad) {
    if (pad && pad.connected !== false) pads.add(pad.index);
  });
  window.addEventListener('gamepadconnected', function (event) {
    pads.add(event.gamepad.index);
    showControls();
  });
  window.addEventListener('gamepaddisconnected', function (event) {
    pads.delete(event.gamepad.index);
    showControls();
  });

  // Full screen is the stage, the picture with its controls: the canvas alone would hide
  // them. Browsers grant it only in answer to the player, so an ask made between taps
  // (the first start's full screen) is granted at the next tap, click or key.
  var fullScreenWanted = false;
  function fullScreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function canFullScreen() {
    return Boolean(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  }
  function requestNow() {
    var refused = navigator.userActivation && !navigator.userActivation.isActive;
    if (!fullScreenWanted || fullScreenElement() === stage || refused) return;
    var request = stage.requestFullscreen || stage.webkitRequestFullscreen;
    try {
      var asked = request.call(stage, {navigationUI: 'hide'});
      if (asked && asked.catch) asked.catch(function () {});
    } catch (error) {
      // Refused outside a gesture by an older browser: the next one tries again.
    }
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (name) {
    window.addEventListener(name, function (event) {
      if (event.isTrusted) requestNow();
    }, true);
  });
  function fullScreen(wanted) {
    fullScreenWanted = wanted && canFullScreen();
    if (fullScreenWanted) {
      requestNow();
    } else if (fullScreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    }
  }
  // A landscape player keeps landscape in full screen, where the browser allows a lock.
  function holdLandscape() {
    var orientation = screen.orientation;
    if (!fullScreenElement() || !orientation || !orientation.lock ||
        !/^landscape/.test(orientation.type)) {
      return;
    }
    orientation.lock('landscape').catch(function () {});
  }
  document.addEventListener('fullscreenchange', function () {
    if (!fullScreenElement()) fullScreenWanted = false;
    holdLandscape();
  });
  fullScreenButton.hidden = !canFullScreen();

  showControls();
  return {fullScreen: fullScreen, controlKey: controlKey};
})();
