# shellcheck shell=bash
# Sourced by the window tests: a private X server for the game to open its window on.
# start_xvfb DIR starts it, keeping its log and display number in DIR, and exports DISPLAY.
# Sourcing also sets what every window test needs: on exit (a signal included) the game in
# $game_pid, when still running, and the X server are stopped and the directory in $scratch,
# when set, is removed; fail MESSAGE ends the test, showing the game's log at $game_log
# when there is one.

xvfb_pid=""
game_pid=""
scratch=""
game_log=""

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$game_log" ] && [ -f "$game_log" ]; then sed 's/^/game: /' "$game_log" >&2; fi
    exit 1
}

start_xvfb() {
    local dir=$1
    # Xvfb picks a free display number itself and reports it on descriptor 3 once it accepts
    # clients, so parallel runs never share one.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "FAIL: Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
        exit 1
    fi
    DISPLAY=":$(head -n 1 "$dir/display")"
    export DISPLAY
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}

stop_game_and_xvfb() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi
    stop_xvfb
    if [ -n "$scratch" ]; then rm -rf "$scratch"; fi
}
trap stop_game_and_xvfb EXIT
trap "exit 1" TERM INT
