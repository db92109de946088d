#!/bin/sh
# Runs the pacing benchmark and its baseline side by side on a private X server.
# Usage: bench/pacing/run.sh BUILD_DIR [FRAMES]
set -eu
build=${1:?usage: run.sh BUILD_DIR [FRAMES]}
frames=${2:-1200}
number=$((90 + $$ % 50))
while [ -e /tmp/.X$number-lock ] || [ -e /tmp/.X11-unix/X$number ]; do
    number=$((number + 1))
done
Xvfb :$number -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
tries=0
while [ ! -e /tmp/.X11-unix/X$number ] && [ $tries -lt 100 ]; do
    sleep 0.05
    tries=$((tries + 1))
done
export DISPLAY=:$number SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$build/bench/pacing/bench_pacing_baseline" "$frames"
"$build/bench/pacing/bench_pacing" "$frames" empty
"$build/bench/pacing/bench_pacing" "$frames"
