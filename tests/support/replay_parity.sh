# shellcheck shell=bash
# Sourced by the parity tests: every recorded game played by the Linux runner and by another
# build of the runner must give the very same trace, byte for byte and with the object lists.
#
# replay_parity LINUX-SIM REPLAY-DIR WORK LABEL PLAY-OTHER plays each game REPLAY-DIR/NAME.input
# with the Linux runner in a fresh home, WORK/linux-NAME, then calls
#   PLAY-OTHER NAME OPTION FILE TRACE LOG ARGS...
# to play it on the other build (OPTION FILE: --input and the script's absolute path; ARGS:
# the seed, the frames and --trace-lists), which writes its trace to TRACE and what it says to
# LOG, and whose status must be the Linux runner's; a script's "# daily YYYY-MM-DD" adds
# --daily and that date to ARGS, so a daily game is played alike too. Each recorded game file
# REPLAY-DIR/NAME.zfr is then verified the same way (OPTION FILE: --replay and the file; ARGS:
# --trace-lists), and must verify on both. Where PLAY-OTHER leaves the files of its home in
# WORK/other-NAME, those must match the Linux run's too. LABEL names the other build in the
# messages. Returns non-zero unless every game agreed.
replay_parity() {
    local linux_sim=$1 replays=$2 work=$3 label=$4 play_other=$5
    local passed=0 failed=0 file name seed frames daily option linux_status other_status
    local -a args
    for file in "$replays"/*.input "$replays"/*.zfr; do
        if [ "${file%.input}" != "$file" ]; then
            name=$(basename "$file" .input)
            seed=$(sed -n 's/^# seed \([0-9][0-9]*\)$/\1/p' "$file")
            frames=$(sed -n 's/^# frames \([0-9][0-9]*\)$/\1/p' "$file")
            daily=$(sed -n 's/^# daily \([0-9-]*\)$/\1/p' "$file")
            option=--input
            args=(--seed "$seed" --trace-lists)
            [ -z "$frames" ] || args+=(--frames "$frames")
            [ -z "$daily" ] || args+=(--daily "$daily")
        else
            name=$(basename "$file" .zfr).zfr
            option=--replay
            args=(--trace-lists)
        fi
        # Each game starts without the files an earlier one left in its home.
        mkdir -p "$work/linux-$name" "$work/other-$name"
        linux_status=0
        (cd "$work/linux-$name" && HOME=$PWD "$linux_sim" "${args[@]}" "$option" "$file" \
            --trace "$work/$name.linux.jsonl" >"$work/$name.linux.log") || linux_status=$?
        other_status=0
        "$play_other" "$name" "$option" "$file" "$work/$name.other.jsonl" \
            "$work/$name.other.log" "${args[@]}" || other_status=$?
        if [ "$linux_status" -eq 0 ] && [ "$linux_status" -eq "$other_status" ] &&
            [ -s "$work/$name.linux.jsonl" ] &&
            cmp -s "$work/$name.linux.jsonl" "$work/$name.other.jsonl" &&
            { [ -z "$(ls -A "$work/other-$name")" ] ||
                diff -r "$work/linux-$name" "$work/other-$name" >&2; }; then
            echo "sim parity $name: $(wc -l <"$work/$name.linux.jsonl") frames alike"
            passed=$((passed + 1))
        else
            echo "FAIL: sim parity $name: status $linux_status on Linux, $other_status $label" >&2
            cmp "$work/$name.linux.jsonl" "$work/$name.other.jsonl" >&2 || true
            sed "s/^/$label: /" "$work/$name.other.log" >&2
            failed=$((failed + 1))
        fi
    done
    echo "sim parity: $passed passed, $failed failed"
    [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
}
