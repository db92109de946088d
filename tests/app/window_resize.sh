#!/bin/bash
# The window under a window manager, as the player handles it: dragged to another size and
# maximised, the picture fills as much of it as fits, centred between black bars, never
# stretched, and zf.cfg keeps its RESOLUTION; F11 and Alt+Enter switch to full screen and
# back, with SCREEN saved at once, and Alt+Enter does not choose on the title menu.
# Usage: window_resize.sh GAME [DIR]: DIR, when given, keeps the screenshots.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
keep=${2:-}
export HOME="$work"
mkdir -p "$HOME/zentaflorix"
settings="0"$'\r\n'"2.00000000"$'\r\n1\r\n1\r\n1\r\n4\r\n'
printf '%s' "$settings" >"$HOME/zentaflorix/zf.cfg"
printf '%s' "$settings" >"$work/zf.cfg.start"

game_window() {
    xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1
}

# The bounding box of what is not pure black in a capture, as WIDTHxHEIGHT+X+Y (the title's
# backdrop reaches every edge of the picture and has no pure black pixel).
picture_box() {
    local box
    box=$(convert "$1" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info:)
    awk '{ printf "%dx%d+%d+%d\n", $1, $2, $3 - 1, $4 - 1 }' <<<"$box"
}

# The 640 by 480 picture as large as fits in WIDTH by HEIGHT, centred, rounded as the game
# rounds.
fitted_box() {
    awk -v W="$1" -v H="$2" 'BEGIN {
        w = W; h = H
        if (W * 480 > H * 640) w = int((H * 640 + 240) / 480)
        else if (W * 480 < H * 640) h = int((W * 480 + 320) / 640)
        printf "%dx%d+%d+%d\n", w, h, int((W - w) / 2), int((H - h) / 2)
    }'
}

# check_window NAME: the game's window, captured once the picture has settled (tried for up
# to 10 s, as a busy machine may take a while); its picture is where fitted_box puts it.
check_window() {
    local name=$1 window size shot="$work/window-$1.png" seen expected
    for _ in $(seq 20); do
        sleep 0.5
        window=$(game_window)
        import -window "$window" "$shot"
        size=$(identify -format '%w %h' "$shot")
        expected=$(fitted_box $size)
        seen=$(picture_box "$shot")
        [ "$seen" = "$expected" ] && break
    done
    [ "$seen" = "$expected" ] || fail "$name: in a ${size/ /x} window the picture is at $seen, not $expected"
    if [ -n "$keep" ]; then cp "$shot" "$keep/"; fi
    echo "$name: ${size/ /x} window, picture at $seen"
}

# Waits up to 10 s for the game's window to leave the size WIDTH by HEIGHT.
wait_resized_from() {
    for _ in $(seq 50); do
        [ "$(xwininfo -id "$(game_window)" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 }
                                                  END { print w, h }')" != "$1 $2" ] && return
        sleep 0.2
    done
}

# Large enough that a 1280x960 window lies wholly on the screen, as the captures need.
start_xvfb "$work" 1600x1200
start_window_manager
start_game

window=$(game_window)
xdotool windowsize --sync "$window" 1000 600 || xdotool windowsize "$window" 1000 600
check_window wide
xdotool windowsize --sync "$window" 500 700 || xdotool windowsize "$window" 500 700
check_window tall
xdotool windowsize --sync "$window" 1280 960 || xdotool windowsize "$window" 1280 960
check_window double
# Twice the picture's size is drawn pixel for pixel: every 2 by 2 block is one colour.
shot="$work/window-double.png"
[ "$(identify -format '%w %h' "$shot")" = "1280 960" ] || fail "the window is not 1280x960"
convert "$shot" -sample 50% -sample 200% "$work/window-double-blocks.png"
differing=$(compare -metric AE "$shot" "$work/window-double-blocks.png" null: 2>&1 || true)
[ "$differing" = "0" ] || fail "a window twice the picture's size is not sharp: $differing pixels differ"

# A double click on the title bar maximises the window in the window manager.
xdotool windowsize "$window" 640 480
sleep 0.5
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
xdotool mousemove $((left + 40)) $((top - 8)) click --repeat 2 --delay 80 1
wait_resized_from 640 480
check_window maximised
maximised=$(identify -format '%w %h' "$work/window-maximised.png")
[ "$maximised" != "640 480" ] || fail "the window did not maximise"
cmp -s "$HOME/zentaflorix/zf.cfg" "$work/zf.cfg.start" || fail "resizing changed zf.cfg"

key F11
for _ in $(seq 20); do
    sleep 0.5
    import -window root "$work/full-screen.png"
    seen=$(picture_box "$work/full-screen.png")
    [ "$seen" = "1600x1200+0+0" ] && break
done
[ "$seen" = "1600x1200+0+0" ] || fail "after F11 the picture is at $seen, not full screen"
[ "$(head -n 1 "$HOME/zentaflorix/zf.cfg")" = $'16\r' ] || fail "F11 did not save SCREEN 16"
grep -q "full screen on the desktop's 1600x1200" "$game_log" || fail "F11 did not say which full screen"

key alt+Return
wait_resized_from 1600 1200
for _ in $(seq 25); do
    cmp -s "$HOME/zentaflorix/zf.cfg" "$work/zf.cfg.start" && break
    sleep 0.2
done
cmp -s "$HOME/zentaflorix/zf.cfg" "$work/zf.cfg.start" || fail "Alt+Enter did not save SCREEN 0"
check_window back
# Still on the title: Escape there ends the program (in a game it would not).
key Escape
wait_for_exit
[ "$status" = 0 ] || fail "Escape on the title ended the game with $status"
echo "the window takes any size, F11 and Alt+Enter switch to full screen and back"
