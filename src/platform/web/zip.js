'use strict';
// Zip archives of the game's files, as the page hands them to the player and takes them back:
// written stored (the files are small text and replays), read stored or deflated, so that an
// archive the player has unpacked and packed again with another tool still reads. Reading
// checks everything before it returns anything: a damaged or foreign archive throws a
// ZipError whose message is meant for the player.
window.zfZip = (function () {
  var LOCAL = 0x04034b50;
  var CENTRAL = 0x02014b50;
  var END = 0x06054b50;
  var UTF8_NAMES = 0x0800;
  // Far beyond any player's saves, and small enough for a phone to hold twice.
  var MAX_ARCHIVE = 64 * 1024 * 1024;
  var MAX_ENTRIES = 10000;

  function ZipError(message) {
    this.message = message;
  }
  ZipError.prototype = Object.create(Error.prototype);
  ZipError.prototype.name = 'ZipError';

  var crcTable = (function () {
    var table = new Uint32Array(256);
    for (var n = 0; n < 256; ++n) {
      var c = n;
      for (var k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    var crc = 0xffffffff;
    for (var i = 0; i < bytes.length; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  function dosTime(date) {
    return (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
  }
  function dosDate(date) {
    return (Math.max(0, date.getFullYear() - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate();
  }

  // files: [{name: 'replays/a.zfr', bytes: Uint8Array, date: Date}]. Returns the archive.
  function write(files) {
    var encoder = new TextEncoder();
    var parts = [];
    var central = [];
    var offset = 0;
    files.forEach(function (file) {
      var name = encoder.encode(file.name);
      var crc = crc32(file.bytes);
      // The local header and the directory entry share these fields, at at.
      var header = function (size, signature, at) {
        var view = new DataView(new ArrayBuffer(size));
        view.setUint32(0, signature, true);
        view.setUint16(at, 20, true);
        view.setUint16(at + 2, UTF8_NAMES, true);
        view.setUint16(at + 6, dosTime(file.date), true);
        view.setUint16(at + 8, dosDate(file.date), true);
        view.setUint32(at + 10, crc, true);
        view.setUint32(at + 14, file.bytes.length, true);
        view.setUint32(at + 18, file.bytes.length, true);
        view.setUint16(at + 22, name.length, true);
        return view;
      };
      var local = header(30, LOCAL, 4);
      var entry = header(46, CENTRAL, 6);
      entry.setUint16(4, 20, true);
      entry.setUint32(42, offset, true);
      parts.push(new Uint8Array(local.buffer), name, file.bytes);
      central.push(new Uint8Array(entry.buffer), name);
      offset += 30 + name.length + file.bytes.length;
    });
    var centralSize = central.reduce(function (sum, part) { return sum + part.length; }, 0);
    var end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, END, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob(parts.concat(central, [new Uint8Array(end.buffer)]), {type: 'application/zip'});
  }

  function damaged(why) {
    return new ZipError('This file is damaged (' + why + '); nothing was changed.');
  }

  // The end record: the last one in the file, past which only its comment may follow.
  function findEnd(view) {
    var last = Math.max(0, view.byteLength - 22 - 0xffff);
    for (var at = view.byteLength - 22; at >= last; --at) {
      if (view.getUint32(at, true) === END && at + 22 + view.getUint16(at + 20, true) === view.byteLength) {
        return at;
      }
    }
    throw new ZipError('This is not a zip file of saves; nothing was changed.');
  }

  // A name as the archive gives it, checked to stay inside the data directory.
  function safeName(bytes) {
    var name;
    try {
      name = new TextDecoder('utf-8', {fatal: true}).decode(bytes);
    } catch (error) {
      throw damaged('a file name is not readable text');
    }
    var parts = name.replace(/\/$/, '').split('/');
    var bad = name.indexOf('\\') >= 0 || name.indexOf('\0') >= 0 || name.indexOf(':') >= 0 ||
              parts.some(function (part) { return part === '' || part === '.' || part === '..'; });
    if (bad) throw new ZipError('This file holds a file named "' + name + '" outside the saves; nothing was changed.');
    return name;
  }

  function inflate(bytes) {
    if (typeof DecompressionStream !== 'function') {
      return Promise.reject(new ZipError('This browser cannot unpack compressed zip files: please pack the saves without compression.'));
    }
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Response(stream).arrayBuffer().then(function (buffer) {
      return new Uint8Array(buffer);
    }, function () {
      throw damaged('a packed file does not unpack');
    });
  }

  // Resolves to [{name, bytes}] for every file in the archive (directories left out), or
  // rejects with a ZipError; nothing is returned unless every file checks out.
  function read(buffer) {
    if (buffer.byteLength > MAX_ARCHIVE) {
      return Promise.reject(new ZipError('This file is far larger than any saves; nothing was changed.'));
    }
    try {
      var view = new DataView(buffer);
      var end = findEnd(view);
      var count = view.getUint16(end + 10, true);
      var at = view.getUint32(end + 16, true);
      if (count > MAX_ENTRIES || at + view.getUint32(end + 12, true) > end) throw damaged('its table of contents is cut');
      var entries = [];
      var names = Object.create(null);
      var unpacked = 0;
      for (var i = 0; i < count; ++i) {
        if (at + 46 > end || view.getUint32(at, true) !== CENTRAL) throw damaged('its table of contents is cut');
        var nameLength = view.getUint16(at + 28, true);
        var entry = {
          flags: view.getUint16(at + 8, true),
          method: view.getUint16(at + 10, true),
          crc: view.getUint32(at + 16, true),
          packedSize: view.getUint32(at + 20, true),
          size: view.getUint32(at + 24, true),
          local: view.getUint32(at + 42, true),
          name: safeName(new Uint8Array(buffer, at + 46, Math.min(nameLength, end - at - 46))),
        };
        at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
        unpacked += entry.size;
        if (unpacked > 4 * MAX_ARCHIVE) throw new ZipError('This file unpacks far larger than any saves; nothing was changed.');
        if (entry.flags & 1) throw new ZipError('This file is locked with a password; nothing was changed.');
        if (entry.method !== 0 && entry.method !== 8) throw new ZipError('This zip file is packed in a way the game cannot read; nothing was changed.');
        if (entry.local + 30 > buffer.byteLength || view.getUint32(entry.local, true) !== LOCAL) throw damaged('a file in it is cut');
        var start = entry.local + 30 + view.getUint16(entry.local + 26, true) + view.getUint16(entry.local + 28, true);
        if (start + entry.packedSize > buffer.byteLength) throw damaged('a file in it is cut');
        entry.data = new Uint8Array(buffer, start, entry.packedSize);
        if (names[entry.name]) throw new ZipError('This file holds "' + entry.name + '" twice; nothing was changed.');
        names[entry.name] = true;
        if (!/\/$/.test(entry.name)) entries.push(entry);
      }
    } catch (error) {
      if (error instanceof ZipError) return Promise.reject(error);
      return Promise.reject(damaged('it ends too soon'));
    }
    return Promise.all(entries.map(function (entry) {
      var bytes = entry.method === 8 ? inflate(entry.data) : Promise.resolve(entry.data.slice());
      return bytes.then(function (content) {
        if (content.length !== entry.size || crc32(content) !== entry.crc) {
          throw damaged('"' + entry.name + '" is not what was packed');
        }
        return {name: entry.name, bytes: content};
      });
    }));
  }

  return {write: write, read: read, ZipError: ZipError};
})();
