#!/bin/bash
# Runs the pacing benchmark and its baseline side by side on a private X server. Xvfb tells
# no refresh rate, so the game paces by the clock; the last run forces vsync with SDL's own
# setting, which waits for Xvfb's timer-driven blank, to show the clock holding presents that
# come back early (min: no frame follows the previous one at once).
# Usage: bench/pacing/run.sh BUILD_DIR [FRAMES]
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [FRAMES]}
frames=${2:-1200}
report=$(mktemp)
# Xvfb picks a free display number itself and reports it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$report" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true; rm -f "$report"' EXIT
for _ in $(seq 100); do
    [ -s "$report" ] && break
    sleep 0.05
done
[ -s "$report" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$report")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$build/bench/pacing/bench_pacing_baseline" "$frames"
"$build/bench/pacing/bench_pacing" "$frames" empty
"$build/bench/pacing/bench_pacing" "$frames"
SDL_RENDER_VSYNC=1 "$build/bench/pacing/bench_pacing" "$frames" | sed 's/^platform /vsync    /'
