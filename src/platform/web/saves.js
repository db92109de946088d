'use strict';
// The player's saves on the page: every file of the game's data directory (settings, high
// score, volume, keys, kept games, screenshots) goes out as one zip download and comes back
// from one. An import is checked in full before anything is replaced; it then replaces the
// data directory as a whole, is stored away, and the page starts again so that the game reads
// the files it brought. The page also asks the browser to keep its storage when space runs
// short, at the player's first key or tap.
window.zfSaves = (function () {
  var IMPORTED = 'zf-imported';
  var isDir = function (FS, path) { return FS.isDir(FS.stat(path).mode); };

  // The data directory inside the page's storage: the game's folder in its home, where the
  // game keeps everything (its home itself only if that folder could not be made).
  function dataDirectory() {
    if (!window.Module || !Module.zfHome || !Module.FS) return null;
    var folder = Module.zfHome + '/zentaflorix';
    try {
      return isDir(Module.FS, folder) ? folder : Module.zfHome;
    } catch (error) {
      return Module.zfHome;
    }
  }

  // Every file under dir, by its path relative to dir, sorted.
  function readAll(FS, dir) {
    var files = [];
    (function walk(relative) {
      FS.readdir(relative ? dir + '/' + relative : dir).sort().forEach(function (name) {
        if (name === '.' || name === '..') return;
        var inside = relative ? relative + '/' + name : name;
        var path = dir + '/' + inside;
        if (isDir(FS, path)) {
          walk(inside);
        } else {
          files.push({name: inside, bytes: FS.readFile(path), date: new Date(FS.stat(path).mtime)});
        }
      });
    })('');
    return files;
  }

  function removeAll(FS, dir) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      if (isDir(FS, path)) {
        removeAll(FS, path);
        FS.rmdir(path);
      } else {
        FS.unlink(path);
      }
    });
  }

  function writeAll(FS, dir, files) {
    files.forEach(function (file) {
      var slash = file.name.lastIndexOf('/');
      if (slash > 0) FS.mkdirTree(dir + '/' + file.name.slice(0, slash));
      FS.writeFile(dir + '/' + file.name, file.bytes);
    });
  }

  // The data directory holds exactly files afterwards, or, when that fails midway, exactly
  // what it held before.
  function replaceAll(FS, dir, files) {
    var before = readAll(FS, dir);
    try {
      removeAll(FS, dir);
      writeAll(FS, dir, files);
    } catch (error) {
      removeAll(FS, dir);
      writeAll(FS, dir, before);
      throw error;
    }
  }

  function store() {
    return new Promise(function (resolve, reject) {
      Module.FS.syncfs(false, function (error) { error ? reject(error) : resolve(); });
    });
  }

  // The player gets blob as a download named name.
  function download(blob, name) {
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function today() {
    var date = new Date();
    var two = function (n) { return (n < 10 ? '0' : '') + n; };
    return date.getFullYear() + '-' + two(date.getMonth() + 1) + '-' + two(date.getDate());
  }

  // Resolves to a line for the player.
  function exportSaves() {
    var dir = dataDirectory();
    if (!dir) return Promise.resolve('The game has not started yet: there is nothing to export.');
    var files = readAll(Module.FS, dir);
    download(zfZip.write(files), 'zentaflorix-saves-' + today() + '.zip');
    return Promise.resolve('Exported ' + files.length + ' files as one download.');
  }

  // An archive packed again by another tool may hold the folder itself: its files count.
  function withoutCommonFolder(files) {
    var first = files.length && files[0].name.split('/')[0];
    var inOne = first && files.every(function (file) { return file.name.indexOf(first + '/') === 0; });
    return inOne ? files.map(function (file) {
      return {name: file.name.slice(first.length + 1), bytes: file.bytes};
    }) : files;
  }

  function isSaves(files) {
    return files.some(function (file) { return file.name === 'zf.cfg' || file.name === 'zf.dat'; });
  }

  // Resolves to a line for the player when nothing was changed; on success the page starts
  // again (after confirm() agreed), and the line shows after that.
  function importSaves(file, confirm) {
    var dir = dataDirectory();
    if (!dir) return Promise.resolve('The game has not started yet: try again in a moment.');
    if (Module.zfStorageRefused) {
      return Promise.resolve('This browser keeps no files for this page, so imported saves could not be kept; nothing was changed.');
    }
    return file.arrayBuffer().then(zfZip.read).then(function (found) {
      var files = withoutCommonFolder(found);
      if (!isSaves(files)) return 'This zip file holds no Zentaflorix saves (no zf.cfg or zf.dat); nothing was changed.';
      if (!confirm('Replace the saves in this browser with the ' + files.length + ' files in ' + file.name +
                   '? What is here now is lost unless it has been exported.')) {
        return 'Nothing was imported.';
      }
      replaceAll(Module.FS, dir, files);
      return store().then(function () {
        sessionStorage.setItem(IMPORTED, 'Imported ' + files.length + ' files from ' + file.name + '.');
        location.reload();
        return 'The game starts again with the imported saves.';
      });
    }, function (error) {
      if (error instanceof zfZip.ZipError) return error.message;
      throw error;
    });
  }

  // Resolves to whether the browser keeps the storage when space runs short.
  function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return Promise.resolve(false);
    return navigator.storage.persisted().then(function (kept) {
      return kept || navigator.storage.persist();
    }).catch(function () { return false; });
  }

  var asked = false;
  function askOnce() {
    if (asked) return;
    asked = true;
    keepStorage().then(function (kept) {
      zfMenu.note(kept ? 'This browser keeps the saves.'
                       : 'The browser may clear the saves when space runs short: export them to keep a copy.');
    });
  }
  ['keydown', 'pointerdown', 'touchend'].forEach(function (name) {
    window.addEventListener(name, askOnce, true);
  });

  // The line of a successful import, once the game shows again.
  window.addEventListener('DOMContentLoaded', function () {
    var imported = sessionStorage.getItem(IMPORTED);
    sessionStorage.removeItem(IMPORTED);
    if (imported && window.Module && Module.zfNotice) Module.zfNotice(imported + ' The game starts with them.');
  });

  // The menu's entries; the file picker stays out of sight.
  var picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.zip,application/zip';
  picker.hidden = true;
  document.body.appendChild(picker);
  picker.addEventListener('change', function () {
    var file = picker.files[0];
    picker.value = '';
    if (file) {
      importSaves(file, window.confirm.bind(window)).then(zfMenu.say, function (error) {
        zfMenu.say('The saves could not be imported (' + error.message + '); nothing was changed.');
      });
    }
  });
  zfMenu.add('Export saves', exportSaves);
  zfMenu.add('Import saves\u2026', function () { picker.click(); });

  return {
    exportSaves: exportSaves,
    importSaves: importSaves,
    download: download,
  };
})();
