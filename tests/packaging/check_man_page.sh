#!/bin/bash
# The installed manual page renders without a single groff warning, and its NAME line is one
# that whatis and apropos can index.
set -euo pipefail
page=$1

warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
if [ -n "$warnings" ]; then
    echo "$warnings" >&2
    exit 1
fi
lexgrog "$page"
