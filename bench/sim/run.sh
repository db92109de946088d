#!/bin/bash
# The headless runner over a recorded game (wave-clear: 4,422 frames, from the title screen
# through a cleared wave into the next), at every RESOLUTION: drawing nothing, as when
# nothing reads the picture, and drawing every frame with the last one saved as a PNG. Each
# figure is the median of RUNS runs, start-up included, in frames per second of elapsed
# time, with the processor time's figure beside it (the machine is shared). "before" is the
# runner that drew and copied every frame, measured on the same machine. Then the longest
# recorded game file (late-wave: three waves) verified with --replay, as a player's file is
# checked, in the frames of play the file holds.
# Prints one "ROW<TAB>figure<TAB>goal<TAB>result" line per figure; a new figure is a new
# row_ function, called at the end.
#
#   bench/sim/run.sh SIM [RUNS]      default 5 runs
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
sim=$1
runs=${2:-5}
game=$root/tests/play/replays/wave-clear.input
frames=4422
seed=2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A fresh home whose settings ask for SCALE (1, 2, 2.5 or 3.2), in a window.
home_at_scale() {
    rm -rf "${work:?}/home"
    mkdir -p "$work/home/zentaflorix"
    printf '0\r\n%s\r\n1\r\n1\r\n1\r\n4\r\n' "$1" >"$work/home/zentaflorix/zf.cfg"
}

# timed_runs FRAMES SCALE SIM-ARGS...: runs the runner RUNS times, each in a fresh home at
# SCALE, and sets wall and cpu to the medians of the runs' FRAMES per second of elapsed and
# of processor time.
timed_runs() {
    local count=$1 scale=$2 run elapsed user system TIMEFORMAT='%R %U %S'
    shift 2
    : >"$work/wall"
    : >"$work/cpu"
    for ((run = 0; run < runs; ++run)); do
        home_at_scale "$scale"
        { time HOME=$work/home "$sim" "$@" >"$work/out" 2>"$work/err"; } 2>"$work/time" ||
            { cat "$work/out" "$work/err" >&2; exit 1; }
        read -r elapsed user system <"$work/time"
        awk -v f="$count" -v t="$elapsed" 'BEGIN { print f / t }' >>"$work/wall"
        awk -v f="$count" -v t="$user" -v s="$system" 'BEGIN { print f / (t + s) }' >>"$work/cpu"
    done
    wall=$(median <"$work/wall")
    cpu=$(median <"$work/cpu")
}

# measure SCALE [SIM-ARGS...]: the recorded game's script at SCALE.
measure() {
    local scale=$1
    shift
    timed_runs $frames "$scale" --seed $seed --frames $frames --input "$game" "$@"
}

# result BEFORE: the figures measured, beside BEFORE.
result() { printf '%.0f fps (cpu %.0f); before: %s' "$wall" "$cpu" "$1"; }

# row_undrawn SCALE SIZE BEFORE: nothing asks for a picture.
row_undrawn() {
    measure "$1"
    printf 'ROW\tsim %s, nothing drawn\t>= 30000 fps\t%s\n' "$2" "$(result "$3")"
}

# row_drawn SCALE SIZE GOAL BEFORE: every frame drawn, the last one saved.
row_drawn() {
    measure "$1" --png-at $frames --png-dir "$work/png"
    printf 'ROW\tsim %s, drawn\t%s\t%s\n' "$2" "$3" "$(result "$4")"
}

# row_replay_verify FILE: the file verified; its frames are those its verify line counts.
row_replay_verify() {
    local count
    home_at_scale 2
    count=$(HOME=$work/home "$sim" --replay "$1" | sed -n 's/.*, \([0-9]*\) frames: verified.*/\1/p')
    [ -n "$count" ] || { echo "bench: $1 does not verify" >&2; exit 1; }
    timed_runs "$count" 2 --replay "$1"
    printf 'ROW\treplay verify, %s (%s frames)\t>= 30000 fps\t%.0f fps (cpu %.0f)\n' \
        "$(basename "$1" .zfr)" "$count" "$wall" "$cpu"
}

# The runner before drew and copied every frame, asked or not: the same figure drawn or not.
# Elapsed time as measured then on a quieter machine (800x600 was not measured), processor
# time measured beside the new runner (medians of 5 at a load average of 13).
before_320="6200 fps (cpu 7900)"
before_640="2300 fps (cpu 3400)"
before_800="cpu 2700"
before_1024="1340 fps (cpu 2100)"

row_undrawn 1 320x240 "$before_320"
row_undrawn 2 640x480 "$before_640"
row_undrawn 2.5 800x600 "$before_800"
row_undrawn 3.2 1024x768 "$before_1024"
row_drawn 1 320x240 ">= 10000 fps" "$before_320"
row_drawn 2 640x480 ">= 2400 fps" "$before_640"
row_drawn 2.5 800x600 "(reference)" "$before_800"
row_drawn 3.2 1024x768 "(reference)" "$before_1024"
row_replay_verify "$root/tests/play/replays/late-wave.zfr"
