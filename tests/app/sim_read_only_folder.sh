#!/bin/bash
# A data directory the player may not add files to (mode 555) holding a zf.cfg and zf.dat
# that can be written: the high-score save and leaving the options save in place, the game
# ends with status 0, and no other file appears. Where a file really cannot be written the
# game still stops with its message and status 255. Root ignores the folder's mode, so the
# game runs as an ordinary user; the test is skipped where no such user can be taken on.
set -euo pipefail

sim=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

as_user=()
if [ "$(id -u)" = 0 ]; then
    if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
        echo "SKIP: running as root, and no setpriv or no user nobody to run the game as"
        exit 77
    fi
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
    if ! "${as_user[@]}" test -x "$sim"; then
        echo "SKIP: user nobody may not run $sim"
        exit 77
    fi
    chown "$(id -u nobody):$(id -g nobody)" "$work"
fi

# HOME/zentaflorix made read-only after the files named are put in it.
read_only_home() {
    local home="$work/$1"
    shift
    "${as_user[@]}" mkdir -p "$home/zentaflorix"
    for file in "$@"; do
        "${as_user[@]}" cp "$work/$file" "$home/zentaflorix/"
    done
    "${as_user[@]}" chmod 555 "$home/zentaflorix"
    echo "$home"
}

# Bare line feeds, so that a rewrite shows; a high score of -5, which the score of 0 beats,
# is saved as soon as the title screen is reached.
"${as_user[@]}" sh -c "printf '0\n1\n1\n0\n1\n4\n' >'$work/zf.cfg'; printf -- '-5\n' >'$work/zf.dat'"
cat >"$work/options.txt" <<'SCRIPT'
2 press Down
3 press Enter
10 press Space   # RESOLUTION: 1 -> 2
20 press Escape  # leave the options: saved
30 press Escape  # quit
SCRIPT

home=$(read_only_home saves zf.cfg zf.dat)
status=0
HOME=$home "${as_user[@]}" "$sim" --input "$work/options.txt" 2>"$work/err.txt" || status=$?
[ "$status" = 0 ] || fail "saving into a read-only folder gave status $status: $(cat "$work/err.txt")"
[ "$(cat "$home/zentaflorix/zf.cfg")" = "$(printf '0\r\n2.00000000\r\n1\r\n0\r\n1\r\n4\r\n')" ] ||
    fail "zf.cfg holds $(od -c "$home/zentaflorix/zf.cfg" | head -n 3)"
[ "$(cat "$home/zentaflorix/zf.dat")" = "$(printf '0\r\n')" ] ||
    fail "zf.dat holds $(od -c "$home/zentaflorix/zf.dat" | head -n 3)"
[ "$(ls -A "$home/zentaflorix" | wc -l)" = 2 ] || fail "other files: $(ls -A "$home/zentaflorix")"

home=$(read_only_home missing zf.dat)
status=0
HOME=$home "${as_user[@]}" "$sim" --input "$work/options.txt" 2>"$work/err.txt" || status=$?
[ "$status" = 255 ] || fail "a zf.cfg that cannot be made gave status $status"
[ "$(cat "$work/err.txt")" = "Cannot write configuration file" ] ||
    fail "a zf.cfg that cannot be made gave '$(cat "$work/err.txt")'"
echo "saves into a read-only folder succeed in place; a file that cannot be made is fatal"
