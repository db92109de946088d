#!/bin/bash
# Drives the real game in a window under a private X server: changes every setting on the
# options screen, leaves it, quits, and checks that a second run starts with the settings
# kept in HOME/zentaflorix/zf.cfg.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

game=$1
work=$(mktemp -d)
scratch=$work  # removed on exit by the sourced helper

start_xvfb "$work"
export HOME="$work" SDL_AUDIODRIVER=dummy
cfg="$work/zentaflorix/zf.cfg"

# Starts the game and waits for its first picture: the title screen forgets every key
# pressed before it shows.
start_game() {
    "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    local window mean
    # A loaded machine can take many seconds to show the first picture.
    for _ in $(seq 900); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start: $(cat "$work/game.log")"
        window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
        if [ -n "$window" ]; then
            mean=$(timeout 3 import -window "$window" -format '%[fx:mean]' info: 2>/dev/null || echo 0)
            if awk "BEGIN { exit !($mean > 0.02) }"; then
                sleep 0.2
                return
            fi
        fi
        sleep 0.1
    done
    fail "no picture from the game"
}

# One key, sent to the game's window once it can take the focus; reopening the display
# replaces the window, so it is looked up afresh every time.
key() {
    local window=""
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before key $1"
        window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
        if [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null; then
            break
        fi
        window=""
        sleep 0.1
    done
    [ -n "$window" ] || fail "no game window to take key $1"
    xdotool key "$1"
    sleep 0.3
}

wait_for_exit() {
    for _ in $(seq 100); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid" || fail "game exited with status $?"
            game_pid=""
            return
        fi
        sleep 0.1
    done
    fail "game did not end"
}

expect_cfg() {
    local want
    want=$(printf '%s\r\n' "$@")
    [ -f "$cfg" ] || fail "no $cfg"
    [ "$(cat "$cfg")" = "$want" ] ||
        fail "zf.cfg holds $(od -c "$cfg" | head -n 5), expected $*"
}

# First run: the settings file is created with the start values; the display opens full
# screen at scale 2.
start_game
expect_cfg 16 2.00000000 1 1 1 4

key Down     # OPTIONS
key Return
key space    # RESOLUTION: 2 -> 2.5
sleep 1
key Down
key space    # SCREEN: full screen -> window
sleep 1
key Down
key space    # STYLE: 1 -> 2
key Down
key space    # BACKDROP: 1 -> 2
key Down
key space    # COLOUR: full colour -> mono
key Down
key space    # BUNKERS: 4 -> 0
key Down     # RETURN TO MAIN SCREEN
key space
key Escape   # quit from the title
wait_for_exit
expect_cfg 0 2.50000000 2 2 0 0

# Second run: leaving the options screen at once writes back what was loaded. The file is
# dated back first so that its rewrite shows.
touch -d 2000-01-01 "$cfg"
start_game
key Down
key Return
key Escape   # leave the options screen
key Escape   # quit
wait_for_exit
[ "$(stat -c %Y "$cfg")" -gt 946684800 ] || fail "zf.cfg was not rewritten on leaving the options"
expect_cfg 0 2.50000000 2 2 0 0
echo "settings kept across runs"
