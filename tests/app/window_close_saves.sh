#!/bin/bash
# The real game in a window under a private X server, ended the way a desktop ends it:
# SIGTERM, which SDL turns into the same quit event as the close button. Settings changed on
# the options screen and a score that beats the high score are kept; the game ends with
# status 0. The game played is kept too, and the headless runner verifies the file: cut
# short where the window closed during play, whole where the game was over.
# usage: window_close_saves.sh GAME SIM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
sim=$2
start_xvfb "$work"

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

# The score file holds a number above 0, written by the game with CR LF.
expect_score_saved() {
    local dat="$HOME/zentaflorix/zf.dat"
    grep -Eq $'^[1-9][0-9]*\r$' "$dat" || fail "$1: zf.dat holds $(od -c "$dat" | head -n 3)"
}

# The one game kept in the data folder verifies with the runner, and ends as ENDING says:
# "verified" for a game that was over, "(unfinished: the game was cut short)" for one the
# window's closing stopped.
expect_game_kept() {
    local kept said
    kept=("$HOME"/zentaflorix/replays/*.zfr)
    if [ "${#kept[@]}" != 1 ] || [ ! -f "${kept[0]}" ]; then
        fail "$1: the replays folder holds $(ls -A "$HOME/zentaflorix/replays" 2>&1)"
    fi
    said=$(HOME=$work/verify "$sim" --replay "${kept[0]}") ||
        fail "$1: the game kept does not verify: $said"
    case $said in
    *"$2") ;;
    *) fail "$1: the game kept does not end in \"$2\": $said" ;;
    esac
}

# The game's file is written when it is over; a slow machine may still be fading the base.
wait_for_finished_game() {
    local kept
    for _ in $(seq 300); do
        for kept in "$HOME"/zentaflorix/replays/*.zfr; do
            [ -f "$kept" ] && HOME=$work/verify "$sim" --replay "$kept" |
                grep -q 'frames: verified$' && return
        done
        sleep 0.1
    done
    fail "$1: no finished game was kept"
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
play_and_score "a game" Return
close_and_expect_status_0 "a game"
expect_score_saved "a game"
expect_game_kept "a game" "verified (unfinished: the game was cut short)"

# Escape ends the game: about two seconds of the base fading, then "GAME OVER " is typed
# for almost seven; the window closes while it is typed.
fresh_home gameover
start_game
play_and_score "game over" Return
key Escape
wait_for_finished_game "game over"
close_and_expect_status_0 "game over"
expect_score_saved "game over"
expect_game_kept "game over" "verified"
[ "$(cat "$HOME/zentaflorix/zf.cfg")" = "$(printf '0\n1\n1\n0\n1\n0\n')" ] ||
    fail "game over: zf.cfg was rewritten"
echo "closing the window keeps changed settings, a beaten high score and the game played"
