#!/bin/bash
# Soak: the whole game headless for a long run of seeded random play (games started and
# abandoned, every key pressed, the joystick used, the options visited and left both ways,
# screenshots) under the sanitizer build's zentaflorix-sim. Fails when the sanitizers
# report anything, when the program ends before the last frame, or when its memory keeps
# growing: resident memory is sampled while it runs, and the last tenth of the run may not
# use more than the first tenth did (which has already shown every display size), plus a
# small allowance.
#
#   bench/soak/run.sh [FRAMES [SEED]]      default 1000000 frames, seed 1
#   ZF_SOAK_SIM=path/to/zentaflorix-sim    default build-asan/tools/sim/zentaflorix-sim
#   ZF_SOAK_RSS=FILE                        keep the resident-memory samples (kB, one per 2 s)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
frames=${1:-1000000}
seed=${2:-1}
sim=${ZF_SOAK_SIM:-$root/build-asan/tools/sim/zentaflorix-sim}
allowance_kb=${ZF_SOAK_ALLOWANCE_KB:-16384}
[ -x "$sim" ] || { echo "soak: no $sim (run scripts/sanitize first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"

# The script follows the menus it drives, so that no press can reach QUIT: the title cursor
# is on START GAME at the top of the master loop and on OPTIONS after the options screen.
# A game is ended by Space then Escape: if the game had already ended by itself, the Space
# starts the next one for the Escape to end.
awk -v frames="$frames" -v seed="$seed" '
function emit(text) { print t, text }
function gap(lo, hi) { t += lo + int(rand() * (hi - lo + 1)) }
function options_visit(   n, i, r, cursor) {
    gap(2, 30); emit("press Down")
    gap(2, 30); emit("press Enter")
    cursor = 1
    n = 5 + int(rand() * 40)
    for (i = 0; i < n; i++) {
        gap(1, 40)
        r = rand()
        if (r < 0.3) {
            emit("press Down"); cursor = cursor == 6 ? 9 : cursor == 9 ? 1 : cursor + 1
        } else if (r < 0.5) {
            emit("press Up"); cursor = cursor == 9 ? 6 : cursor == 1 ? 9 : cursor - 1
        } else if (cursor == 9) {
            emit("press Down"); cursor = 1
        } else if (r < 0.7) {
            emit("press Space")
        } else if (r < 0.85) {
            emit("press Enter")
        } else if (r < 0.97) {
            emit(rand() < 0.5 ? "press Left" : "press Right")
        } else {
            emit("press F10")
        }
    }
    gap(1, 30)
    if (cursor == 9 || rand() < 0.5) {
        while (cursor != 9) { emit("press Down"); cursor = cursor == 6 ? 9 : cursor + 1; gap(1, 5) }
        emit("press Enter")
    } else {
        emit("press Escape")
    }
    gap(2, 30); emit("press Up")
}
function game(   end, r, b) {
    gap(2, 60); emit("press Space")
    end = t + 300 + int(rand() * 4000)
    while (t < end) {
        gap(1, 25)
        r = rand()
        if (r < 0.2) emit("down Left")
        else if (r < 0.35) emit("up Left")
        else if (r < 0.55) emit("down Right")
        else if (r < 0.7) emit("up Right")
        else if (r < 0.85) emit("press Space")
        else if (r < 0.9) emit("joyaxis " (rand() < 0.5 ? -1 : 1) " 0")
        else if (r < 0.94) emit("joyaxis 0 0")
        else if (r < 0.995) { b = int(rand() * 3); emit("joybutton " b) }
        else emit("press F10")
    }
    gap(1, 5); emit("up Left"); emit("up Right"); emit("joyaxis 0 0")
    gap(1, 5); emit("press Space")
    t += 1; emit("press Escape")
    t += 800  # the death sequence and the typed GAME OVER
}
BEGIN {
    srand(seed)
    # Every display size and mode first, so that the memory of the first tenth of the run
    # already holds the largest display: RESOLUTION four times goes round all four scales.
    t = 5
    emit("press Down"); t += 3; emit("press Enter")
    for (i = 0; i < 4; i++) { t += 5; emit("press Space") }
    t += 5; emit("press Down")
    for (i = 0; i < 2; i++) { t += 5; emit("press Space") }
    t += 5; emit("press Escape"); t += 5; emit("press Up")
    while (t < frames - 6000) {
        if (rand() < 0.3) options_visit(); else game()
    }
}' > "$work/input.txt"
echo "soak: $frames frames, seed $seed, $(wc -l < "$work/input.txt") input events"

export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/hardening/lsan.supp
export SDL_AUDIODRIVER=dummy
start=$(date +%s)
# The picture of the last frame is saved only when the program is still running by then.
HOME="$work/home" "$sim" --frames "$frames" --seed "$seed" --input "$work/input.txt" \
    --png-at "$frames" --png-dir "$work/last" 2> "$work/stderr" &
pid=$!
: > "$work/rss"
while kill -0 "$pid" 2>/dev/null; do
    awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" >> "$work/rss" 2>/dev/null || true
    sleep 2
done
status=0
wait "$pid" || status=$?
seconds=$(( $(date +%s) - start ))

cat "$work/stderr" >&2
failed=0
if [ "$status" -ne 0 ]; then
    echo "soak: zentaflorix-sim ended with status $status" >&2
    failed=1
fi
if [ ! -f "$work/last/$(printf 'frame-%06d.png' "$frames")" ]; then
    echo "soak: the program ended before frame $frames" >&2
    failed=1
fi
if grep -q -E 'Sanitizer|runtime error|LeakSanitizer' "$work/stderr"; then
    echo "soak: the sanitizers reported a fault" >&2
    failed=1
fi
samples=$(grep -c . "$work/rss" || true)
if [ "$samples" -lt 10 ]; then
    echo "soak: too short a run to judge memory ($samples samples)" >&2
    exit $failed
fi
[ -z "${ZF_SOAK_RSS:-}" ] || cp "$work/rss" "$ZF_SOAK_RSS"
tenth=$(( samples / 10 ))
first=$(head -n "$tenth" "$work/rss" | sort -n | tail -n 1)
last=$(tail -n "$tenth" "$work/rss" | sort -n | tail -n 1)
peak=$(sort -n "$work/rss" | tail -n 1)
echo "soak: $seconds s, $samples samples; resident memory: first tenth ${first} kB," \
     "last tenth ${last} kB, peak ${peak} kB"
if [ "$last" -gt $(( first + allowance_kb )) ]; then
    echo "soak: memory grew by $(( last - first )) kB" >&2
    failed=1
fi
exit $failed
