#!/bin/bash
# A file dropped on the game's window reaches the game: dropped on the title screen, a file
# that is not a recorded game is read and refused, with the reader's message naming it, and
# the title screen carries on until Escape.
# usage: window_drop_file.sh GAME XDND_DROP
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
dropper=$2
start_xvfb "$work"
export HOME="$work/home"
mkdir -p "$HOME"
printf 'not a recorded game\n' >"$work/not-a-game.zfr"

start_game
window=$(xdotool search --onlyvisible --pid "$game_pid" | tail -n 1)
"$dropper" "$window" "$work/not-a-game.zfr" || fail "the window did not take the drop"
for _ in $(seq 100); do
    grep -q "not-a-game.zfr" "$game_log" && break
    sleep 0.1
done
grep -q "not-a-game.zfr" "$game_log" || fail "the game did not read the file dropped on it"
key Escape
wait_for_exit
[ "$status" = 0 ] || fail "Escape on the title after the drop ended the game with status $status"
echo "a file dropped on the window reaches the game"
