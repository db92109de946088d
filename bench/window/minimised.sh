#!/bin/bash
# A minimised game's processor time: a game started in a window on a desktop with a window
# manager, minimised, and its own CPU time (every thread) read over 10 s. Prints one line,
# "minimised: N ticks of T over 10 s". Usage: minimised.sh GAME
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/xvfb.sh"

window_test "$1"
export HOME="$work"
mkdir -p "$HOME/zentaflorix"
printf '0\r\n2.00000000\r\n1\r\n1\r\n1\r\n4\r\n' >"$HOME/zentaflorix/zf.cfg"
start_xvfb "$work"
start_window_manager
start_game
key space
sleep 1
xdotool windowminimize --sync "$(xdotool search --onlyvisible --pid "$game_pid" | tail -n 1)"
sleep 1
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
before=$(cpu_ticks)
sleep 10
echo "minimised: $(($(cpu_ticks) - before)) ticks of $(getconf CLK_TCK) over 10 s"
