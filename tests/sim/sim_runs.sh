#!/bin/bash
# The headless runner as a user runs it: a fresh HOME gets both files, the same seed and
# script give the same trace byte for byte whether pictures are drawn or not, a screenshot
# is drawn and saved, zf.keys changes which keys act, a bad script is refused with
# status 2, and --daily records a daily game that --replay names by its date.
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

# The player's controls in the data directory drive the runner too, its keys named as SDL
# names them: D moves the base right, the Right arrow no longer does.
printf 'Right = D\n' >"$HOME/zentaflorix/zf.keys"
printf '2 press Return\n10 down Right\n30 up Right\n30 down D\n50 up D\n' >keys.txt
"$sim" --frames 60 --input keys.txt --trace keys.jsonl || fail "status $? with zf.keys"
player_x() { sed -n "${1}p" keys.jsonl | grep -o '"PlayerX":[0-9.]*' | cut -d: -f2; }
[ "$(player_x 30)" = "$(player_x 11)" ] || fail "the Right arrow moved the base: $(player_x 11) to $(player_x 30)"
awk "BEGIN { exit !($(player_x 50) > $(player_x 31)) }" || fail "D did not move the base"
rm "$HOME/zentaflorix/zf.keys"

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
# The daily game: started from the title, recorded, and named by its date when verified.
printf '40 press Space\n' >daily.txt
"$sim" --daily 2027-01-04 --frames 120 --input daily.txt --record daily.zfr ||
    fail "status $? of the daily game"
"$sim" --replay daily.zfr >daily.txt || fail "the recorded daily game does not verify"
grep -q '^daily.zfr: daily game of 2027-01-04, score 0, wave 1, 118 frames: verified' daily.txt ||
    fail "the daily game's line: $(cat daily.txt)"
status=0
"$sim" --daily 2027-02-29 --frames 10 2>err.txt || status=$?
[ "$status" = 2 ] && grep -q 'a day of the calendar' err.txt ||
    fail "a day that is not gave status $status: $(cat err.txt)"
echo "the headless runner behaves"
