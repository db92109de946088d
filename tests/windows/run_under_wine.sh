#!/bin/bash
# Runs one Windows test program under Wine and passes on its exit status.
#
# usage: run_under_wine.sh PROGRAM.exe [ARGS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"' EXIT
trap "exit 1" TERM INT
start_wine "$work"
program=$(basename "$1")
cp "$1" "$work/$program"
shift
cd "$work"
wine "$program" "$@"
