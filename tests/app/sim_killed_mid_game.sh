#!/bin/bash
# The runner killed with SIGKILL in the middle of a game it records: the file it leaves is a
# recorded game that verifies up to where it stopped, marked unfinished. The game is paused
# after 300 frames of play or so and stays so, however fast the runner goes, until it is killed.
set -euo pipefail

sim=$1
work=$(mktemp -d)
pid=
trap 'kill -9 "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
printf '5 press Enter\n20 down Right\n60 press Space\n90 up Right\n100 press Space\n306 press P\n' \
    >"$work/script"

HOME=$work "$sim" --seed 3 --input "$work/script" --record "$work/game.zfr" &
pid=$!
# Killed once the game is saved as far as it goes.
for _ in $(seq 600); do
    if [ -s "$work/game.zfr" ] && HOME=$work/check "$sim" --replay "$work/game.zfr" |
        grep -q ', 3[0-9][0-9] frames: verified'; then
        break
    fi
    sleep 0.1
done
kill -9 "$pid" 2>/dev/null || fail "the game ended before it could be killed"
wait "$pid" 2>/dev/null || true

said=$(HOME=$work/check "$sim" --replay "$work/game.zfr") || fail "the file left does not verify: $said"
case $said in
*"verified (unfinished: the game was cut short)") ;;
*) fail "the file left is not marked unfinished: $said" ;;
esac
echo "killed mid-game: $said"
