#!/bin/bash
# The real game in a window under a private X server, ended the way a desktop ends it:
# SIGTERM, which SDL turns into the same quit event as the close button. Settings changed on
# the options screen and a score that beats the high score are kept; the game ends with
# status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

game=$1
work=$(mktemp -d)
scratch=$work  # removed on exit by the sourced helper
game_log=$work/game.log

start_xvfb "$work"
export SDL_AUDIODRIVER=dummy

# A fresh HOME with both files as a player might have written them by hand (bare line
# feeds, so that any rewrite shows): a 320x240 window, no bunkers in the way of the shots,
# and a high score of 0.
fresh_home() {
    export HOME="$work/$1"
    mkdir -p "$HOME/zentaflorix"
    printf '0\n1\n1\n0\n1\n0\n' >"$HOME/zentaflorix/zf.cfg"
    printf '0\n' >"$HOME/zentaflorix/zf.dat"
}

close_and_expect_status_0() {
    kill -TERM "$game_pid"
    wait_for_exit
    [ "$status" = 0 ] || fail "$1: the game ended with status $status"
}

# A game start, then a few seconds of fire: the base leaves its start at the left, which the
# formation only reaches after a long march, and fires as it moves in under the formation
# and stays there, so that some invader is hit however fast the game runs.
play_and_score() {
    key Return
    xdotool keydown Right
    for _ in $(seq 10); do key space; done
    xdotool keyup Right
    for _ in $(seq 20); do key space; done
}

# The score file holds a number above 0, written by the game with CR LF.
expect_score_saved() {
    local dat="$HOME/zentaflorix/zf.dat"
    grep -Eq $'^[1-9][0-9]*\r$' "$dat" || fail "$1: zf.dat holds $(od -c "$dat" | head -n 3)"
}

fresh_home options
start_game
key Down     # OPTIONS
key Return
key space    # RESOLUTION: 1 -> 2
sleep 1
close_and_expect_status_0 "options"
[ "$(cat "$HOME/zentaflorix/zf.cfg")" = "$(printf '0\r\n2.00000000\r\n1\r\n0\r\n1\r\n0\r\n')" ] ||
    fail "options: zf.cfg holds $(od -c "$HOME/zentaflorix/zf.cfg" | head -n 3)"
[ "$(cat "$HOME/zentaflorix/zf.dat")" = 0 ] || fail "options: zf.dat was rewritten"

fresh_home game
start_game
play_and_score
close_and_expect_status_0 "a game"
expect_score_saved "a game"

# Escape ends the game: about two seconds of the base fading, then "GAME OVER " is typed
# for almost seven.
fresh_home gameover
start_game
play_and_score
key Escape
sleep 4
close_and_expect_status_0 "game over"
expect_score_saved "game over"
[ "$(cat "$HOME/zentaflorix/zf.cfg")" = "$(printf '0\n1\n1\n0\n1\n0\n')" ] ||
    fail "game over: zf.cfg was rewritten"
echo "closing the window keeps changed settings and a beaten high score"
