#!/bin/bash
# The headless runner as a user runs it: a fresh HOME gets both files, the same seed and
# script give the same trace byte for byte whether pictures are drawn or not, a screenshot
# is drawn and saved, and a bad script is refused with status 2.
set -euo pipefail

sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
export HOME="$work/home"
mkdir -p "$HOME"
cd "$work"

"$sim" --frames 10 --trace first.jsonl || fail "status $? after 10 frames"
[ "$(cat "$HOME/zentaflorix/zf.cfg")" = "$(printf '16\r\n2.00000000\r\n1\r\n1\r\n1\r\n4\r\n')" ] ||
    fail "zf.cfg holds $(od -c "$HOME/zentaflorix/zf.cfg" | head -n 3)"
[ "$(cat "$HOME/zentaflorix/zf.dat")" = "$(printf '1000\r\n')" ] || fail "no zf.dat"
[ "$(wc -l <first.jsonl)" = 10 ] || fail "expected 10 trace lines"

cat >script.txt <<'SCRIPT'
# start a game, move and fire
2 press Space
10 down Left   # held for 30 frames
40 up Left
50 press Space
SCRIPT
for run in 1 2; do
    "$sim" --frames 300 --seed 7 --input script.txt --trace "run$run.jsonl" --trace-lists \
        --png-at 100 --png-dir "png$run" -- /dx || fail "status $? of run $run"
done
cmp run1.jsonl run2.jsonl || fail "two equal runs gave different traces"
cmp png1/frame-000100.png png2/frame-000100.png || fail "two equal runs gave different pictures"
# Without pictures to save nothing is drawn, and nothing else changes.
"$sim" --frames 300 --seed 7 --input script.txt --trace undrawn.jsonl --trace-lists -- /dx ||
    fail "status $? of the run without pictures"
cmp run1.jsonl undrawn.jsonl || fail "drawing nothing changed the trace"
# A screenshot reads the picture, so a script that takes one has it drawn.
rm -f "$HOME/zentaflorix/screenshot.png"
printf '5 press F10
' >screenshot.txt
"$sim" --frames 10 --input screenshot.txt || fail "status $? of the run with a screenshot"
[ -s "$HOME/zentaflorix/screenshot.png" ] || fail "the screenshot was not saved"
grep -q '"screen":"game"' run1.jsonl || fail "the script did not start a game"
grep -q '"RendererFlag":1' run1.jsonl || fail "the program arguments were not passed on"

printf '5 press Space\n7 press Jump\n' >bad.txt
status=0
"$sim" --input bad.txt 2>err.txt || status=$?
[ "$status" = 2 ] || fail "a bad script gave status $status"
grep -q 'line 2' err.txt || fail "the error does not name the line: $(cat err.txt)"

printf '3 press Escape\n' >quit.txt
status=0
"$sim" --input quit.txt --trace quit.jsonl || status=$?
[ "$status" = 0 ] || fail "Escape on the title gave status $status"
[ "$(wc -l <quit.jsonl)" = 3 ] || fail "Escape delivered after frame 3 should end the run there"
echo "the headless runner behaves"
