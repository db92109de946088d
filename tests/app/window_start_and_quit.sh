#!/bin/bash
# The real game in a window under a private X server, with a fresh HOME: the first start
# creates both files, Escape on the title ends it with status 0; a settings file that
# cannot be written ends it with the game's message and status 255; with no display at all
# it says so in one line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
start_xvfb "$work"

# First start in an empty HOME.
export HOME="$work/first"
mkdir -p "$HOME"
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
window=""
# A loaded machine can take many seconds to open the window.
for _ in $(seq 600); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
    window=$(xdotool search --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no game window"
# The score file is written once the display is open.
for _ in $(seq 100); do
    [ -f "$HOME/zentaflorix/zf.dat" ] && break
    sleep 0.1
done
sleep 0.5
[ "$(cat "$HOME/zentaflorix/zf.cfg")" = "$(printf '16\r\n2.00000000\r\n1\r\n1\r\n1\r\n4\r\n')" ] ||
    fail "zf.cfg holds $(od -c "$HOME/zentaflorix/zf.cfg" | head -n 3)"
[ "$(cat "$HOME/zentaflorix/zf.dat")" = "$(printf '1000\r\n')" ] ||
    fail "zf.dat holds $(od -c "$HOME/zentaflorix/zf.dat" | head -n 3)"
# A key sent before the window takes input is lost; Escape is repeated until the game ends.
for _ in $(seq 10); do
    window=$(xdotool search --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] || break
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Escape 2>/dev/null || true
    for _ in $(seq 10); do
        kill -0 "$game_pid" 2>/dev/null || break 2
        sleep 0.1
    done
done
wait_for_exit
[ "$status" = 0 ] || fail "Escape on the title ended the game with status $status"

# A directory where zf.cfg belongs cannot be written, even by root.
export HOME="$work/blocked"
mkdir -p "$HOME/zentaflorix/zf.cfg"
"$game" >"$work/game.log" 2>"$work/game.err" &
game_pid=$!
wait_for_exit
[ "$status" = 255 ] || fail "an unwritable zf.cfg gave status $status"
[ "$(cat "$work/game.err")" = "Cannot write configuration file" ] ||
    fail "an unwritable zf.cfg gave the message '$(cat "$work/game.err")'"
# Without a display (no DISPLAY, as over SSH or on a text console) the game says so in one
# line and ends at once with status 1, rather than running unseen; the same when the driver
# asked for finds no X server. A login session has a runtime directory, without which the
# Wayland library SDL tries adds a line of its own.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
for driver in "" x11; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${driver:+SDL_VIDEODRIVER=$driver} \
        "$game" >"$work/game.log" 2>"$work/game.err" &
    game_pid=$!
    wait_for_exit
    [ "$status" = 1 ] || fail "without a display ('$driver') the game ended with status $status"
    [ "$(wc -l <"$work/game.err")" = 1 ] && grep -q "no display" "$work/game.err" ||
        fail "without a display ('$driver'): $(cat "$work/game.err")"
done
echo "first start, Escape and an unwritable settings file behave"
