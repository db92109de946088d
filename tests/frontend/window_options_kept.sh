#!/bin/bash
# Drives the real game in a window under a private X server: changes every setting on the
# options screen, leaves it, quits, and checks that a second run starts with the settings
# kept in HOME/zentaflorix/zf.cfg.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
start_xvfb "$work"
export HOME="$work"
cfg="$work/zentaflorix/zf.cfg"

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
[ "$status" = 0 ] || fail "game exited with status $status"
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
[ "$status" = 0 ] || fail "game exited with status $status"
[ "$(stat -c %Y "$cfg")" -gt 946684800 ] || fail "zf.cfg was not rewritten on leaving the options"
expect_cfg 0 2.50000000 2 2 0 0
echo "settings kept across runs"
