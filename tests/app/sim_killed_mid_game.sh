#!/bin/bash
# The runner killed with SIGKILL in the middle of a game it records: the file it leaves is a
# recorded game that verifies up to where it stopped, marked unfinished.
set -euo pipefail

sim=$1
input=$2
work=$(mktemp -d)
pid=
trap 'kill -9 "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
seed=$(sed -n 's/^# seed \([0-9][0-9]*\)$/\1/p' "$input")

HOME=$work "$sim" --seed "$seed" --input "$input" --record "$work/game.zfr" &
pid=$!
# Killed once the game has been saved a few seconds of play in.
for _ in $(seq 600); do
    if [ -s "$work/game.zfr" ] && HOME=$work/check "$sim" --replay "$work/game.zfr" |
        grep -Eq ', ([3-9][0-9][0-9]|[0-9]{4,}) frames: verified'; then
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
