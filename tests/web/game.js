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
// and flushes them to the page's storage.
async function seedGameFiles(page, files) {
  const dir = await dataDirectory(page);
  if (!dir) throw new Error('the game has no data directory with zf.cfg in its file system');
  await page.evaluate(
    (dir, files) =>
      new Promise((resolve, reject) => {
        for (const [name, text] of Object.entries(files)) Module.FS.writeFile(`${dir}/${name}`, text);
        Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
      }),
    dir,
    files,
  );
}

module.exports = { dataDirectory, readGameFile, seedGameFiles };
