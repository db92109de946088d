#!/bin/bash
# The Windows headless runner under Wine plays every recorded game to the very same trace,
# byte for byte and with the object lists, as the Linux runner: the float arithmetic and
# the random numbers of the two builds agree.
#
# usage: sim_parity.sh LINUX-SIM WINDOWS-SIM REPLAY-DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/replay_parity.sh"

linux_sim=$(realpath "$1")
windows_sim=$(realpath "$2")
replays=$(realpath "$3")
work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"' EXIT
trap "exit 1" TERM INT
start_wine "$work"
export SDL_AUDIODRIVER=dummy
cp "$windows_sim" "$work/zentaflorix-sim.exe"

# play_under_wine NAME OPTION FILE TRACE LOG ARGS...: the script or recorded game and the
# trace beside the runner, named relative to it, so that no Unix path has to cross into Wine.
play_under_wine() {
    local name=$1 option=$2 file=$3 trace=$4 log=$5
    shift 5
    cp "$file" "$work/$name.file"
    # Each game starts without the files an earlier one left in the profile.
    rm -rf "$profile/zentaflorix"
    (cd "$work" && wine zentaflorix-sim.exe "$@" "$option" "$name.file" \
        --trace "$(basename "$trace")" >"$log" 2>&1)
}

replay_parity "$linux_sim" "$replays" "$work" "under Wine" play_under_wine
