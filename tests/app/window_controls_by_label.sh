#!/bin/bash
# The real game in a window under a private X server with a French keyboard, whose letters
# sit elsewhere than on a US one, and a zf.keys that moves Left, Right and Fire to A, D and
# W: the keys marked A, D and W move the base and fire, and the arrows no longer move it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
start_xvfb "$work"
setxkbmap -display "$DISPLAY" fr || fail "the French layout cannot be set"

export HOME="$work/home"
mkdir -p "$HOME/zentaflorix"
# A 320x240 window, no backdrop and no bunkers.
printf '0\n1\n1\n0\n1\n0\n' >"$HOME/zentaflorix/zf.cfg"
printf 'Left = A\nRight = D\nFire = W\n' >"$HOME/zentaflorix/zf.keys"
keys_before=$(cat "$HOME/zentaflorix/zf.keys")

# The leftmost column of the base, found in rows the base covers and the player's shot
# never does; empty when the window cannot be read.
base_x() {
    local window
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] || return 0
    timeout 10 import -window "$window" -crop 320x4+0+219 +repage txt:- 2>/dev/null |
        awk -F'[,:]' '/^[0-9]/ && $0 !~ /#000000/ { if (min == "" || $1 < min) min = $1 }
                      END { print min }' || true
}

# Holds a key for a while and prints where the base is then.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep 0.3
    base_x
}

start_game
key Return
sleep 1
start=$(base_x)
[ -n "$start" ] || fail "the base cannot be found"
after_right=$(hold Right 1.5)
[ "$after_right" = "$start" ] || fail "the Right arrow moved the base from $start to $after_right"
# The window seeds its random numbers from the clock, so an invader's shot may take the base
# during a hold: then the hold is made again once the next base stands.
base_now() {
    local x
    for _ in $(seq 50); do
        x=$(base_x)
        [ -n "$x" ] && { echo "$x"; return; }
        sleep 0.2
    done
}
moved() {
    local before after
    for _ in 1 2 3; do
        before=$(base_now)
        after=$(hold "$1" "$2")
        [ -n "$before" ] && [ -n "$after" ] && { echo "$before $after"; return; }
    done
}
read -r before_d after_d <<<"$(moved d 1.5)" || true
[ -n "${after_d:-}" ] && [ "$after_d" -gt "$before_d" ] || fail "D did not move the base right: ${before_d:-} to ${after_d:-}"
read -r before_a after_a <<<"$(moved a 0.7)" || true
[ -n "${after_a:-}" ] && [ "$after_a" -lt "$before_a" ] || fail "A did not move the base left: ${before_a:-} to ${after_a:-}"

# W fires: the cyan shot shows in the column above the base within a few frames. The base
# is found again before each press: a base taken by an invader's shot stands again at the
# left, two seconds later, and fires only then.
shot_seen() {
    local window
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] || return 1
    timeout 10 import -window "$window" -crop "8x90+$(($1 + 3))+120" +repage txt:- \
        2>/dev/null | awk -F'[()]' '/^[0-9]/ { split($2, c, ",");
                                               if (c[1] < 60 && c[2] > 100 && c[3] > 100) found = 1 }
                                    END { exit !found }'
}
fired=0
deadline=$((SECONDS + 15))
while [ "$fired" = 0 ] && [ "$SECONDS" -lt "$deadline" ]; do
    x=$(base_now)
    [ -n "$x" ] || continue
    xdotool key w
    for _ in $(seq 5); do
        if shot_seen "$x"; then
            fired=1
            break
        fi
    done
done
[ "$fired" = 1 ] || fail "W did not fire"

[ "$(cat "$HOME/zentaflorix/zf.keys")" = "$keys_before" ] || fail "zf.keys was rewritten"
kill -TERM "$game_pid"
wait_for_exit
echo "PASS"
