#!/bin/bash
# The headless runner built for the web, run by node on the host's files, plays every
# recorded game to the very same trace, byte for byte and with the object lists, as the
# Linux runner, and leaves the same files in its home: the WebAssembly's float arithmetic
# and random numbers agree with the desktop's.
#
# usage: sim_parity.sh LINUX-SIM WEB-SIM.js REPLAY-DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/replay_parity.sh"

linux_sim=$(realpath "$1")
web_sim=$(realpath "$2")
replays=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap "exit 1" TERM INT
export SDL_AUDIODRIVER=dummy

# play_under_node NAME OPTION FILE TRACE LOG ARGS...
play_under_node() {
    local name=$1 option=$2 file=$3 trace=$4 log=$5
    shift 5
    (cd "$work/other-$name" && HOME=$PWD node --no-experimental-fetch "$web_sim" "$@" \
        "$option" "$file" --trace "$trace" >"$log" 2>&1)
}

replay_parity "$linux_sim" "$replays" "$work" "under node" play_under_node
