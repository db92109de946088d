#!/bin/bash
# The Windows game under Wine in a private X server, once with "/gl" and once with "/dx":
# the first start creates both files with CR LF in the Windows profile's zentaflorix
# directory, the window shows the title picture, and Escape ends the game with status 0.
#
# usage: window_under_wine.sh GAME-EXE TITLE-DIR [SCREENSHOT-DIR]
#
# TITLE-DIR holds the title screen as the headless runner draws it (320 by 240 PNGs) a
# second apart, while its large picture fades in; the game's picture must look like one of
# them. With SCREENSHOT-DIR the screenshots are kept there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../support/xvfb.sh"
source "$here/wine.sh"

game_exe=$(realpath "$1")
titles=$(realpath "$2")
keep=${3:-}
window_test
trap 'stop_wine; stop_game_and_xvfb' EXIT

start_xvfb "$work"
start_wine "$work"
cp "$game_exe" "$work/zentaflorix.exe"
cd "$work"

run_once() {
    local switch=$1 scale=$2 window="" status=0
    rm -rf "$profile/zentaflorix"
    wine zentaflorix.exe "$switch" >"$game_log" 2>&1 &
    game_pid=$!
    for _ in $(seq 300); do
        window=$(xdotool search --name '^Zentaflorix$' 2>/dev/null | tail -n 1 || true)
        [ -n "$window" ] && [ -f "$profile/zentaflorix/zf.dat" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "$switch: no game window"
    [ "$(cat "$profile/zentaflorix/zf.cfg")" = "$(printf '16\r\n%s\r\n1\r\n1\r\n1\r\n4\r\n' "$scale")" ] ||
        fail "$switch: zf.cfg holds $(od -c "$profile/zentaflorix/zf.cfg" | head -n 3)"
    [ "$(cat "$profile/zentaflorix/zf.dat")" = "$(printf '1000\r\n')" ] ||
        fail "$switch: zf.dat holds $(od -c "$profile/zentaflorix/zf.dat" | head -n 3)"

    # The title's texts are there at once; its large picture fades in over seconds.
    local shot=$work/shot${switch//\//-}.png distance=1
    for _ in $(seq 20); do
        sleep 0.5
        import -window root "$shot" 2>/dev/null || continue
        distance=$("$here/../support/title_distance.sh" "$shot" "$titles")
        awk -v d="$distance" 'BEGIN { exit !(d < 0.12) }' && break
    done
    [ -z "$keep" ] || cp "$shot" "$keep/"
    awk -v d="$distance" 'BEGIN { exit !(d < 0.12) }' ||
        fail "$switch: the screen is not the title (distance $distance)"

    for _ in $(seq 20); do
        kill -0 "$game_pid" 2>/dev/null || break
        xdotool windowfocus "$window" 2>/dev/null || true
        xdotool key Escape 2>/dev/null || true
        sleep 0.5
    done
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "$switch: exit status $status after Escape"
    echo "window under Wine $switch: title shown (distance $distance), files written, status 0"
}

run_once /gl 2.00000000
run_once /dx 1.00000000
