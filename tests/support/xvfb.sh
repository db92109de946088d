# shellcheck shell=bash
# Sourced by the window tests: a private X server for the game to open its window on.
# window_test [GAME] begins every window test: the game to run in $game, a fresh scratch
# directory in $work (removed on exit) that holds the game's log, and no sound device.
# start_xvfb DIR [SIZE] starts it with a screen of SIZE (1280x1024 unless given), keeping its
# log and display number in DIR, and exports DISPLAY; start_window_manager then runs a
# light window manager on it, as a desktop has.
# Sourcing also sets what every window test needs: on exit (a signal included) the game in
# $game_pid, when still running, and the X server are stopped and the directory in $scratch,
# when set, is removed; fail MESSAGE ends the test, showing the game's log at $game_log
# when there is one. start_game, key and wait_for_exit run the game at $game and talk to it;
# play_and_score plays a game until it scores.

xvfb_pid=""
wm_pid=""
game_pid=""
scratch=""
game_log=""

window_test() {
    game=${1:-}
    work=$(mktemp -d)
    scratch=$work
    game_log=$work/game.log
    export SDL_AUDIODRIVER=dummy
}

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$game_log" ] && [ -f "$game_log" ]; then sed 's/^/game: /' "$game_log" >&2; fi
    exit 1
}

start_xvfb() {
    local dir=$1 size=${2:-1280x1024}
    # Xvfb picks a free display number itself and reports it on descriptor 3 once it accepts
    # clients, so parallel runs never share one. Without -noreset the server resets each time
    # its last client leaves (a capture, a key sent), and a game or window manager that
    # connects during the reset, which a busy machine makes long, is refused: "no display".
    # A test that starts a second server in the same DIR would otherwise read the number of
    # the first from the file before the new server has written its own.
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" \
        >"$dir/xvfb.log" 2>&1 &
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

# Waits until the window manager has taken the screen (it names itself on the root window),
# so that it sees every window the game opens.
start_window_manager() {
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        sleep 0.1
    done
    echo "FAIL: the window manager did not start: $(cat "$work/wm.log")" >&2
    exit 1
}

stop_xvfb() {
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    wm_pid=""
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    xvfb_pid=""
}

stop_game_and_xvfb() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi
    stop_xvfb
    if [ -n "$scratch" ]; then rm -rf "$scratch"; fi
}
# Starts the game with the arguments given and waits for its first picture: the title
# screen forgets every key pressed before it shows.
start_game() {
    "$game" "$@" >"$game_log" 2>&1 &
    game_pid=$!
    local window mean
    # A loaded machine can take many seconds to show the first picture.
    for _ in $(seq 900); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
        window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
        if [ -n "$window" ]; then
            mean=$(timeout 3 import -window "$window" -format '%[fx:mean]' info: 2>/dev/null || echo 0)
            if awk "BEGIN { exit !($mean > 0.02) }"; then
                sleep 0.2
                return
            fi
        fi
        sleep 0.1
    done
    fail "no picture from the game"
}

# One key, sent to the game's window once it can take the focus; reopening the display
# replaces the window, so it is looked up afresh every time.
key() {
    local window=""
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before key $1"
        window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
        if [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null; then
            break
        fi
        window=""
        sleep 0.1
    done
    [ -n "$window" ] || fail "no game window to take key $1"
    xdotool key "$1"
    sleep 0.3
}

# The score's five digits at the top left of the 320x240 window, as a signature of their
# pixels (nothing else moves there: a backdrop behind them stands still); empty when the
# window cannot be read at that moment.
score_pixels() {
    local window
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] || return 0
    timeout 10 import -window "$window" -crop 50x10+10+10 +repage -format '%#' info: \
        2>/dev/null || true
}

# A game started with KEY (play_and_score WHAT KEY), then fire until the score on screen
# differs from its first 00000 twice running. The base leaves its start at the left, which
# the formation only reaches after a long march, and fires as it moves in under the
# formation and stays there; watching the score instead of counting shots makes this hold
# however slowly the game runs.
play_and_score() {
    local zero="" now changed=0
    key "$2"
    for _ in $(seq 50); do
        zero=$(score_pixels)
        [ -n "$zero" ] && break
        sleep 0.2
    done
    [ -n "$zero" ] || fail "$1: the score on screen cannot be read"
    for i in $(seq 200); do
        if [ "$i" -le 10 ]; then xdotool keydown Right; fi
        key space
        xdotool keyup Right
        now=$(score_pixels)
        if [ -n "$now" ] && [ "$now" != "$zero" ]; then
            changed=$((changed + 1))
            [ "$changed" -lt 2 ] || return 0
        else
            changed=0
        fi
    done
    fail "$1: no invader was hit"
}

# Waits up to ten seconds for the game to end by itself and sets status to its exit status.
status=""
wait_for_exit() {
    status=0
    for _ in $(seq 100); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid" || status=$?
            game_pid=""
            return
        fi
        sleep 0.1
    done
    fail "game did not end"
}

trap stop_game_and_xvfb EXIT
trap "exit 1" TERM INT
