#!/bin/bash
# Installs puppeteer-core at the version tests/web/package-lock.json locks into DIR (again
# only when the lock changed) and prints DIR/node_modules, for NODE_PATH. puppeteer-core
# never downloads a browser: the tests drive Debian's chromium.
#
# usage: install.sh DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dir=$1
command -v npm >/dev/null || { echo "npm is missing: install Debian's nodejs and npm" >&2; exit 1; }
if ! cmp -s "$here/package-lock.json" "$dir/package-lock.json" || [ ! -d "$dir/node_modules" ]; then
    mkdir -p "$dir"
    cp "$here/package.json" "$here/package-lock.json" "$dir/"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) >&2
fi
echo "$dir/node_modules"
