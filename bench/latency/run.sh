#!/bin/bash
# From a key to the picture and to the sound in the window build, measured from outside
# (bench_latency): Down on the title screen on the clock path (Xvfb as it comes, which tells
# no refresh rate) and on the vsync path (Xvfb given a 60 Hz mode, each present shown at the
# next blank of an exact 60 Hz grid by zf_vsync_grid), then Fire in a game into a PulseAudio
# null sink, which plays in real time as a sound card does (SDL's disk driver runs fast at
# small buffers), with two other cores kept busy; the sound server's log tells each time
# the game's stream ran dry. Prints the bench's lines and one
# "ROW<TAB>figure<TAB>goal<TAB>result" line per figure.
#
#   bench/latency/run.sh BUILD [PRESSES [SHOTS]]    defaults 200 presses, 60 shots
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/xvfb.sh"
build=$1
presses=${2:-200}
shots=${3:-60}
bench=$build/bench/latency/bench_latency
grid=$build/bench/latency/libzf_vsync_grid.so
load() { cut -d' ' -f1-3 /proc/loadavg; }

window_test
pulse_pid=""
busy=()
stop_all() {
    for pid in "$pulse_pid" "${busy[@]}"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    stop_game_and_xvfb
}
trap stop_all EXIT
export HOME=$work XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME/zentaflorix" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# In a window at scale 2 (640 by 480), where the bench reads the menu.
printf '0\r\n2\r\n1\r\n1\r\n1\r\n4\r\n' >"$HOME/zentaflorix/zf.cfg"

echo "-- key to picture, clock path, $presses presses -- load $(load)"
start_xvfb "$work"
"$bench" picture "$presses"
stop_xvfb

echo "-- key to picture, vsync path, $presses presses -- load $(load)"
start_xvfb "$work"
SDL_OPENGL_LIBRARY=$grid "$bench" picture "$presses" vsync
stop_xvfb

echo "-- key to sound, $shots shots into a PulseAudio null sink, two cores busy -- load $(load)"
start_xvfb "$work"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    --log-level=debug --log-target="file:$work/pulse.log" \
    --load="module-null-sink sink_name=bench" \
    --load="module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" &
pulse_pid=$!
export PULSE_SERVER=unix:$work/pulse.sock
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "bench: PulseAudio did not start" >&2; exit 1; }
for _ in 1 2; do
    (while :; do :; done) &
    busy+=($!)
done
SDL_AUDIODRIVER=pulseaudio "$bench" sound "$shots"
kill "${busy[@]}"
busy=()
# The stream runs dry once more as the game closes it.
underruns=$(($(grep -c 'Implicit underrun' "$work/pulse.log" || true) - 1))
echo "  the sound server's buffer for the game: $(grep -o 'Final latency [0-9.]* ms' "$work/pulse.log" | tail -n 1)"
printf 'ROW\tsound underruns, two cores busy\t0\t%d\n' "$((underruns < 0 ? 0 : underruns))"
