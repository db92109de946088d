#!/bin/bash
# scripts/check-layers on a small made-up checkout: a test may include a support header only
# where it may include every layer the header reaches, also through another support header,
# and a support header may not include by a bare name what lies outside tests/support.
# Usage: check_layers_faults.sh CHECK-LAYERS
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

add() {
    mkdir -p "$(dirname "$work/$1")"
    printf '#include "%s"\n' "${@:2}" >"$work/$1"
}
add src/platform/Platform.h
add src/play/Game.h platform/Platform.h
add tests/support/Pixels.h platform/Platform.h
add tests/support/PlayFixtures.h support/Pixels.h play/Game.h
add tests/support/Runner.h InputScript.h
add tests/platform/test_pixels.cpp support/Pixels.h
add tests/play/test_game.cpp support/PlayFixtures.h
add tests/platform/test_game.cpp support/PlayFixtures.h
add tests/app/test_runner.cpp support/Runner.h

status=0
"$check" "$work" >"$work/out.txt" || status=$?
expected="tests/support/Runner.h: includes \"InputScript.h\" by a bare name; name its folder
tests/platform/test_game.cpp:1: includes support/PlayFixtures.h (through it, play/) from above platform/ (platform/ may include: nothing of ours)
layers: 2 include(s) point upwards or outside the layers"
if [ "$status" != 1 ] || [ "$(cat "$work/out.txt")" != "$expected" ]; then
    echo "FAIL: check-layers ended with $status and said:" >&2
    cat "$work/out.txt" >&2
    echo "expected status 1 and:" >&2
    echo "$expected" >&2
    exit 1
fi
echo "check-layers finds the faults of the made-up checkout"
