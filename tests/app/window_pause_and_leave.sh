#!/bin/bash
# A game in a window on a desktop with a window manager: clicking another window pauses it
# and silences it, coming back leaves it paused until P, and a minimised game pauses too,
# draws nothing and leaves the processor alone. The sound is recorded by SDL's disk driver.
# Usage: window_pause_and_leave.sh GAME
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
sound=$work/sound.raw
export HOME="$work" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound"
mkdir -p "$HOME/zentaflorix"
printf '0\r\n2.00000000\r\n1\r\n1\r\n1\r\n4\r\n' >"$HOME/zentaflorix/zf.cfg"
other_pid=""
trap 'if [ -n "$other_pid" ]; then kill "$other_pid" 2>/dev/null || true; fi; stop_game_and_xvfb' EXIT

game_window() {
    xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1
}

# Whether the game's window shows another picture a second later.
moving() {
    local window before after
    window=$(game_window)
    before=$(import -window "$window" rgb:- | md5sum)
    sleep 1
    after=$(import -window "$window" rgb:- | md5sum)
    [ "$before" != "$after" ]
}

# The game's own processor time so far, in clock ticks (user and system, every thread).
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}

sound_bytes() {
    stat -c %s "$sound"
}

# Whether the recording holds anything but silence from byte FROM to byte TO.
sounding() {
    [ "$(tail -c +$(($1 + 1)) "$sound" | head -c $(($2 - $1)) | tr -d '\0' | wc -c)" -gt 0 ]
}

start_xvfb "$work"
start_window_manager
start_game
key space
sleep 2
moving || fail "the game does not play"
in_play=$(sound_bytes)
sounding 0 "$in_play" || fail "no sound was recorded during play"

# Another window takes the focus, as the window manager gives it to a new one.
xmessage -center "elsewhere" &
other_pid=$!
for _ in $(seq 100); do
    other=$(xdotool search --onlyvisible --class xmessage 2>/dev/null | tail -n 1 || true)
    [ -n "$other" ] && xdotool windowactivate --sync "$other" 2>/dev/null && break
    sleep 0.1
done
sleep 1
paused_at=$(sound_bytes)
moving && fail "play went on while another window had the focus"
sleep 2
sounding "$paused_at" "$(sound_bytes)" && fail "a paused game is not silent"

# Coming back leaves the game paused; P plays on.
xdotool windowactivate --sync "$(game_window)"
sleep 0.5
moving && fail "coming back to the window resumed the game by itself"
key p
moving || fail "P did not resume the game"

# Minimised: paused, and neither drawing nor spinning. A game that draws takes about a fifth
# of a core; the target for a minimised one, under 1 %, is measured by scripts/bench, as
# the sanitizers' builds or a busy machine may add a little here.
window=$(game_window)
xdotool windowminimize --sync "$window"
sleep 1
before=$(cpu_ticks)
sleep 10
used=$(($(cpu_ticks) - before))
ticks=$(getconf CLK_TCK)
echo "minimised for 10 s: $used of $ticks ticks a second of processor time"
[ "$used" -lt $((ticks / 2)) ] || fail "minimised, the game used $used ticks in 10 s (5 % is $((ticks / 2)))"
xdotool windowactivate --sync "$window"
sleep 0.5
moving && fail "the game was not paused while minimised"

# The desktop ending the session still ends a minimised game at once, as it ends any other.
xdotool windowminimize --sync "$window"
sleep 0.5
kill -TERM "$game_pid"
wait_for_exit
[ "$status" = 0 ] || fail "SIGTERM while minimised ended the game with status $status"
echo "leaving the window pauses and silences the game; minimised it waits"
