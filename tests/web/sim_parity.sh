#!/bin/bash
# The headless runner built for the web, run by node on the host's files, plays every
# recorded game to the very same trace, byte for byte and with the object lists, as the
# Linux runner: the WebAssembly's float arithmetic and random numbers agree with the
# desktop's.
#
# usage: sim_parity.sh LINUX-SIM WEB-SIM.js REPLAY-DIR
set -euo pipefail

linux_sim=$(realpath "$1")
web_sim=$(realpath "$2")
replays=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap "exit 1" TERM INT
export SDL_AUDIODRIVER=dummy

passed=0
failed=0
for input in "$replays"/*.input; do
    name=$(basename "$input" .input)
    seed=$(sed -n 's/^# seed \([0-9][0-9]*\)$/\1/p' "$input")
    frames=$(sed -n 's/^# frames \([0-9][0-9]*\)$/\1/p' "$input")
    args=(--seed "$seed" --input "$input" --trace-lists)
    [ -z "$frames" ] || args+=(--frames "$frames")
    # Each run starts without the files an earlier one left in its home.
    mkdir -p "$work/linux-$name" "$work/web-$name"
    linux_status=0
    (cd "$work/linux-$name" && HOME=$PWD "$linux_sim" "${args[@]}" --trace "$work/$name.linux.jsonl") ||
        linux_status=$?
    web_status=0
    (cd "$work/web-$name" && HOME=$PWD node --no-experimental-fetch "$web_sim" "${args[@]}" \
        --trace "$work/$name.web.jsonl" 2>"$work/$name.node.log") || web_status=$?
    if [ "$linux_status" -eq "$web_status" ] && [ -s "$work/$name.linux.jsonl" ] &&
        cmp -s "$work/$name.linux.jsonl" "$work/$name.web.jsonl" &&
        diff -r "$work/linux-$name" "$work/web-$name" >&2; then
        echo "sim parity $name: $(wc -l <"$work/$name.linux.jsonl") frames alike"
        passed=$((passed + 1))
    else
        echo "FAIL: sim parity $name: status $linux_status on Linux, $web_status under node" >&2
        cmp "$work/$name.linux.jsonl" "$work/$name.web.jsonl" >&2 || true
        sed 's/^/node: /' "$work/$name.node.log" >&2
        failed=$((failed + 1))
    fi
done
echo "sim parity: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
