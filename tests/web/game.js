'use strict';
// The game's files as the page's script sees them, in the file system it keeps in the
// browser's storage.

// The game's data directory in the browser's file system: the folder that holds zf.cfg.
async function dataDirectory(page) {
  return page.evaluate(() => {
    const FS = Module.FS;
    const walk = (dir, depth) => {
      let names = [];
      try {
        names = FS.readdir(dir);
      } catch (error) {
        return null;
      }
      if (names.includes('zf.cfg')) return dir;
      if (depth === 0) return null;
      for (const name of names) {
        if (name === '.' || name === '..' || ['/dev', '/proc', '/tmp'].includes(dir + name)) continue;
        const path = (dir === '/' ? '' : dir) + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) {
          const found = walk(path, depth - 1);
          if (found) return found;
        }
      }
      return null;
    };
    return walk('/', 4);
  });
}

async function readGameFile(page, name) {
  const dir = await dataDirectory(page);
  if (!dir) throw new Error('the game has no data directory with zf.cfg in its file system');
  return page.evaluate((file) => {
    try {
      return Module.FS.readFile(file, { encoding: 'utf8' });
    } catch (error) {
      return null;
    }
  }, `${dir}/${name}`);
}

// Writes files into the data directory as a player's earlier visit would have left them,
// and flushes them to the page's storage: text, or bytes given as an array of numbers; a
// name may reach into a subfolder.
async function seedGameFiles(page, files) {
  const dir = await dataDirectory(page);
  if (!dir) throw new Error('the game has no data directory with zf.cfg in its file system');
  await page.evaluate(
    (dir, files) =>
      new Promise((resolve, reject) => {
        for (const [name, content] of Object.entries(files)) {
          const slash = name.lastIndexOf('/');
          if (slash > 0) Module.FS.mkdirTree(`${dir}/${name.slice(0, slash)}`);
          Module.FS.writeFile(`${dir}/${name}`, Array.isArray(content) ? new Uint8Array(content) : content);
        }
        Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
      }),
    dir,
    files,
  );
}

// Every file under the data directory, subfolders too: { 'replays/a.zfr': base64, ... }.
async function allGameFiles(page) {
  const dir = await dataDirectory(page);
  if (!dir) throw new Error('the game has no data directory with zf.cfg in its file system');
  return page.evaluate((dir) => {
    const FS = Module.FS;
    const files = {};
    const walk = (relative) => {
      for (const name of FS.readdir(relative ? `${dir}/${relative}` : dir)) {
        if (name === '.' || name === '..') continue;
        const inside = relative ? `${relative}/${name}` : name;
        if (FS.isDir(FS.stat(`${dir}/${inside}`).mode)) {
          walk(inside);
        } else {
          const bytes = FS.readFile(`${dir}/${inside}`);
          let text = '';
          for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
          files[inside] = btoa(text);
        }
      }
    };
    walk('');
    return files;
  }, dir);
}

module.exports = { dataDirectory, readGameFile, seedGameFiles, allGameFiles };
