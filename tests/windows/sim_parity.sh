#!/bin/bash
# The Windows headless runner under Wine plays every recorded game to the very same trace,
# byte for byte and with the object lists, as the Linux runner: the float arithmetic and
# the random numbers of the two builds agree.
#
# usage: sim_parity.sh LINUX-SIM WINDOWS-SIM REPLAY-DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

linux_sim=$(realpath "$1")
windows_sim=$(realpath "$2")
replays=$(realpath "$3")
work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"' EXIT
trap "exit 1" TERM INT
start_wine "$work"
export SDL_AUDIODRIVER=dummy
cp "$windows_sim" "$work/zentaflorix-sim.exe"

passed=0
failed=0
for input in "$replays"/*.input; do
    name=$(basename "$input" .input)
    seed=$(sed -n 's/^# seed \([0-9][0-9]*\)$/\1/p' "$input")
    frames=$(sed -n 's/^# frames \([0-9][0-9]*\)$/\1/p' "$input")
    args=(--seed "$seed" --input "$name.input" --trace-lists)
    [ -z "$frames" ] || args+=(--frames "$frames")
    cp "$input" "$work/$name.input"
    cd "$work"
    mkdir -p "home-$name"
    linux_status=0
    HOME=$work/home-$name "$linux_sim" "${args[@]}" --trace "$name.linux.jsonl" || linux_status=$?
    # Each game starts without the files an earlier one left in the profile.
    rm -rf "$profile/zentaflorix"
    windows_status=0
    wine zentaflorix-sim.exe "${args[@]}" --trace "$name.windows.jsonl" 2>"$name.wine.log" ||
        windows_status=$?
    if [ "$linux_status" -eq "$windows_status" ] && [ -s "$name.linux.jsonl" ] &&
        cmp -s "$name.linux.jsonl" "$name.windows.jsonl"; then
        echo "sim parity $name: $(wc -l <"$name.linux.jsonl") frames alike"
        passed=$((passed + 1))
    else
        echo "FAIL: sim parity $name: status $linux_status on Linux, $windows_status under Wine" >&2
        cmp "$name.linux.jsonl" "$name.windows.jsonl" >&2 || true
        sed 's/^/wine: /' "$name.wine.log" >&2
        failed=$((failed + 1))
    fi
done
echo "sim parity: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
