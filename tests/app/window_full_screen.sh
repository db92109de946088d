#!/bin/bash
# Full screen on a desktop with a window manager, seen as the player sees it: the whole
# screen is captured, not the game's own picture. In the display's own mode of the game's
# size the picture fills the screen; where the display has no such mode the picture is
# scaled to fit the desktop's full screen, centred between black bars, never stretched.
# Either way the game says on one line which it used.
# Usage: window_full_screen.sh GAME [DIR]: DIR, when given, keeps the screenshots.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
keep=${2:-}
export HOME="$work"
mkdir -p "$HOME/zentaflorix"

# The screen captured, once the game shows its title (the backdrop reaches every edge of the
# picture, so the picture is what is not pure black).
capture() {
    local shot=$1 mean
    for _ in $(seq 600); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
        if [ -s "$game_log" ]; then
            mean=$(timeout 5 import -window root -format '%[fx:mean]' info: 2>/dev/null || echo 0)
            if awk "BEGIN { exit !($mean > 0.02) }"; then
                sleep 1
                import -window root "$shot"
                return
            fi
        fi
        sleep 0.1
    done
    fail "no picture on the screen"
}

# The bounding box of what is not pure black, as WIDTHxHEIGHT+X+Y.
picture_box() {
    local box
    box=$(convert "$1" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info:)
    awk '{ printf "%dx%d+%d+%d\n", $1, $2, $3 - 1, $4 - 1 }' <<<"$box"
}

# check SCREEN SCALE BOX NOTE: the game at SCALE on an Xvfb screen of SCREEN shows its
# picture at BOX and says NOTE.
check() {
    local screen=$1 scale=$2 box=$3 note=$4 shot="$work/full-screen-$1-$2.png" seen
    start_xvfb "$work" "$screen"
    start_window_manager
    printf '16\r\n%s\r\n1\r\n1\r\n1\r\n4\r\n' "$scale" >"$HOME/zentaflorix/zf.cfg"
    "$game" >"$game_log" 2>&1 &
    game_pid=$!
    capture "$shot"
    [ "$(cat "$game_log")" = "$note" ] || fail "on a $screen screen at scale $scale the game said:
$(cat "$game_log")
instead of:
$note"
    seen=$(picture_box "$shot")
    [ "$seen" = "$box" ] || fail "on a $screen screen at scale $scale the picture is at $seen, not $box"
    if [ -n "$keep" ]; then cp "$shot" "$keep/"; fi
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    stop_xvfb
}

check 640x480 2 640x480+0+0 \
    "zentaflorix: full screen in the display's 640x480 mode at an unknown refresh rate"
check 1280x720 2 960x720+160+0 \
    "zentaflorix: the display has no 640x480 mode at 60 Hz; full screen on the desktop's 1280x720 at an unknown refresh rate, the picture scaled to 960x720 between black bars"
check 1280x1024 3.2 1280x960+0+32 \
    "zentaflorix: the display has no 1024x768 mode at 60 Hz; full screen on the desktop's 1280x1024 at an unknown refresh rate, the picture scaled to 1280x960 between black bars"
echo "full screen keeps the picture whole and unstretched, in the exact mode and on the desktop"
