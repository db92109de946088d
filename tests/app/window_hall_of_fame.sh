#!/bin/bash
# A game played in a real window reaches a real hall of fame: zentaflorix-server on a free
# loopback port with its own SQLite file, and a zf.hof written by hand that names it, a
# player and sending on. The game arrives on the board under that name, with the score the
# window saved in zf.dat.
# usage: window_hall_of_fame.sh GAME SERVER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

window_test "$1"
server=$2
server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
    stop_game_and_xvfb
}
trap stop_server EXIT
start_xvfb "$work"

# The server says where it listens once it does: port 0 lets the system pick a free one.
mkdir -p "$work/web"
"$server" --db "$work/hall.sqlite" --listen 127.0.0.1:0 --web "$work/web" \
    >"$work/server.log" 2>&1 &
server_pid=$!
address=""
for _ in $(seq 300); do
    address=$(sed -n 's|^.* on \(http://127\.0\.0\.1:[0-9][0-9]*\)/$|\1|p' "$work/server.log")
    [ -n "$address" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$address" ] || fail "the server did not start: $(cat "$work/server.log")"

# A 320x240 window whose score the test can read, and a high score of 0, so that the game's
# score is what zf.dat keeps.
export HOME="$work/home"
mkdir -p "$HOME/zentaflorix"
printf '0\n1\n2\n0\n0\n0\n' >"$HOME/zentaflorix/zf.cfg"
printf 'server = %s\r\nname = ZED\r\nsend = on\r\n' "$address" >"$HOME/zentaflorix/zf.hof"
printf '0\n' >"$HOME/zentaflorix/zf.dat"
start_game
play_and_score "a game" Return
key Escape

# The game is sent once it is over and verified by the server before it is listed; a slow
# machine takes its time for both.
board=""
for _ in $(seq 600); do
    board=$(curl --silent --max-time 5 "$address/api/board" || true)
    case $board in *'"name":"ZED"'*) break ;; esac
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its game was listed"
    sleep 0.1
done
kill -TERM "$game_pid"
wait_for_exit
[ "$status" = 0 ] || fail "the game ended with status $status"

case $board in
*'"name":"ZED"'*) ;;
*) fail "ZED is not on the board: $board; the server said: $(cat "$work/server.log")" ;;
esac
score=$(tr -d '\r' <"$HOME/zentaflorix/zf.dat")
[ "$score" -gt 0 ] || fail "the window saved no score"
case $board in
*'"name":"ZED","score":'"$score"','*) ;;
*) fail "the board does not list ZED with the score $score of zf.dat: $board" ;;
esac
[ -s "$HOME/zentaflorix/zf.secret" ] || fail "the name's secret was not kept"
echo "the window's game is on the board under ZED with the score $score it saved"
