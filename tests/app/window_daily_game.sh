#!/bin/bash
# The daily game in a real window: F3 on the title screen starts today's (UTC) whatever the
# options say, and the game kept when it is over verifies in the headless runner as the daily
# game of that date, with the score the window saved as the high score.
# usage: window_daily_game.sh GAME SIM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
sim=$2
start_xvfb "$work"

# Options far from a fresh start's: a 320x240 window, CLASSIC, no backdrop, mono, no bunkers;
# and a high score of 0, so that the daily game's score is saved.
export HOME="$work/home"
mkdir -p "$HOME/zentaflorix"
printf '0\n1\n2\n0\n0\n0\n' >"$HOME/zentaflorix/zf.cfg"
printf '0\n' >"$HOME/zentaflorix/zf.dat"
before=$(date -u +%F)
start_game
play_and_score "the daily game" F3
key Escape

# The file is written when the game is over; a slow machine may still be fading the base.
said=""
for _ in $(seq 300); do
    for kept in "$HOME"/zentaflorix/replays/*.zfr; do
        [ -f "$kept" ] || continue
        said=$(HOME=$work/verify "$sim" --replay "$kept" || true)
    done
    case $said in *"frames: verified") break ;; esac
    sleep 0.1
done
after=$(date -u +%F)
kill -TERM "$game_pid"
wait_for_exit
[ "$status" = 0 ] || fail "the game ended with status $status"

case $said in
*": daily game of $before, score "*", wave "*"frames: verified") ;;
*": daily game of $after, score "*", wave "*"frames: verified") ;;
*) fail "the kept game is not today's verified daily game: $said" ;;
esac
score=$(tr -d '\r' <"$HOME/zentaflorix/zf.dat")
case $said in
*"daily game of "*", score $score, wave "*) ;;
*) fail "the window saved a high score of $score, the runner says: $said" ;;
esac
[ "$(cat "$HOME/zentaflorix/zf.cfg")" = "$(printf '0\n1\n2\n0\n0\n0\n')" ] ||
    fail "zf.cfg was rewritten: $(od -c "$HOME/zentaflorix/zf.cfg" | head -n 3)"
echo "the window's daily game is today's, verified with the score it saved"
