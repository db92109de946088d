#!/bin/bash
# The hall of fame server's figures, measured side by side in one run:
#  - games verified a second per core, for the bench's finished game of over ten minutes
#    (long-game.zfr), from bench_verify (Google Benchmark, 1, 2 and 4 threads);
#  - the board's GET under wrk, requests a second and p99, beside nginx serving the same
#    bytes as a static file, on a board of PLAYERS players registered through the API;
#  - from POST to listed for the long game on an idle server (the 201 with its rank, or
#    202 and then the game's entry polled), the median of several;
#  - the board's p99 under wrk while a stream of POSTs keeps every verifier busy.
# The server and nginx run on the two cores of ZF_BENCH_SERVER_CPUS (default 2,3), wrk on
# those of ZF_BENCH_CLIENT_CPUS (4,5) and the senders of the stream on ZF_BENCH_SENDER_CPUS
# (6,7), all with taskset. Everything listens on 127.0.0.1, on ports the kernel or a free
# look gives, and is stopped at the end, also on failure.
# Prints one "ROW<TAB>figure<TAB>goal<TAB>result" line per figure.
#
#   bench/server/run.sh BUILD [RUNS [PLAYERS]]     BUILD: scripts/bench's tree; 3 runs, 1000
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$1
runs=${2:-3}
players=${3:-1000}
server_cpus=${ZF_BENCH_SERVER_CPUS:-2,3}
client_cpus=${ZF_BENCH_CLIENT_CPUS:-4,5}
sender_cpus=${ZF_BENCH_SENDER_CPUS:-6,7}
# ZF_BENCH_SERVER names another build of the server to measure, such as one with a change.
server_bin=${ZF_BENCH_SERVER:-$build/src/server/zentaflorix-server}
long_game=$here/long-game.zfr
board_game=$root/tests/play/replays/late-wave.zfr
verifiers=2
wrk_seconds=10
wrk_connections=64
posts=7

work=$(mktemp -d)
server=
nginx=
senders=()
stop() {
    local pid
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "$@"; do
        wait "$pid" 2>/dev/null || true
    done
}
cleanup() {
    stop "${senders[@]}" $server $nginx
    rm -rf "$work"
}
trap cleanup EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
fail() {
    echo "bench/server: $*" >&2
    exit 1
}

# start_server CPUS ARGS...: the server on the database of this run, on a port of its own
# choosing; sets server and url.
start_server() {
    local cpus=$1
    shift
    : >"$work/server.out"
    taskset -c "$cpus" "$server_bin" --db "$work/hall.sqlite" --listen 127.0.0.1:0 \
        --web "$work/www" --games-per-minute 1000000 "$@" >"$work/server.out" 2>&1 &
    server=$!
    local port=
    for _ in $(seq 300); do
        port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/server.out")
        [ -n "$port" ] && break
        kill -0 $server 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$port" ] || fail "the server did not start: $(cat "$work/server.out")"
    url=http://127.0.0.1:$port
}

stop_server() {
    stop $server
    server=
}

# A port nothing listens on, for nginx, which cannot be given port 0.
free_port() {
    local port
    for _ in $(seq 50); do
        port=$(shuf -i 20000-60000 -n 1)
        if ! ss -Htln | awk '{ print $4 }' | grep -q ":$port\$"; then
            echo "$port"
            return
        fi
    done
    fail "no free port found"
}

# nginx serving $work/www on the server's cores, two workers as the server has two cores;
# as root its workers run as nobody. Sets nginx and static_url.
start_nginx() {
    local conf=$work/nginx port user=
    mkdir -p "$conf"
    [ "$(id -u)" -eq 0 ] && user="user nobody nogroup;"
    for _ in 1 2 3 4 5; do
        port=$(free_port)
        cat >"$conf/nginx.conf" <<EOF
$user
worker_processes 2;
pid $conf/nginx.pid;
error_log $conf/error.log;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path $conf/body;
    proxy_temp_path $conf/proxy;
    fastcgi_temp_path $conf/fastcgi;
    uwsgi_temp_path $conf/uwsgi;
    scgi_temp_path $conf/scgi;
    types { application/json json; }
    server {
        listen 127.0.0.1:$port;
        root $work/www;
        location = /api/board { default_type application/json; }
    }
}
EOF
        taskset -c "$server_cpus" nginx -p "$conf" -c "$conf/nginx.conf" -e "$conf/error.log" \
            -g 'daemon off;' 2>>"$conf/start.log" &
        nginx=$!
        for _ in $(seq 100); do
            curl -sf -o /dev/null --max-time 1 "http://127.0.0.1:$port/api/board" && break
            kill -0 $nginx 2>/dev/null || break
            sleep 0.05
        done
        if curl -sf -o /dev/null --max-time 1 "http://127.0.0.1:$port/api/board"; then
            static_url=http://127.0.0.1:$port
            return
        fi
        stop $nginx
        nginx=
    done
    fail "nginx did not start: $(cat "$conf/start.log" "$conf/error.log" 2>/dev/null)"
}

# new_player NAME: prints the secret of a new player.
new_player() {
    curl -sf --max-time 10 -d "{\"name\": \"$1\"}" "$url/api/players" | jq -r .secret
}

# post SECRET FILE: sends the game; prints the status, seconds to the answer and the body.
post() {
    curl -s --max-time 30 -o "$work/post" -w '%{http_code} %{time_total}' \
        -H "Authorization: Bearer $1" --data-binary @"$2" "$url/api/games"
    echo " $(cat "$work/post")"
}

# The board's total entries: the last page's last rank, found by asking for one entry at
# offset count - 1.
board_has() {
    curl -sf --max-time 5 "$url/api/board?limit=1&offset=$(($1 - 1))" | jq -e '.entries | length == 1' >/dev/null
}

# wrk_run URL: wrk on the client cores; prints requests a second and p99 in ms.
wrk_run() {
    taskset -c "$client_cpus" wrk -t2 -c$wrk_connections -d${wrk_seconds}s --latency \
        --timeout 5s "$1/api/board" >"$work/wrk.txt" 2>&1 || fail "wrk failed: $(cat "$work/wrk.txt")"
    awk '
        function ms(v) {
            if (v ~ /us$/) return substr(v, 1, length(v) - 2) / 1000
            if (v ~ /ms$/) return substr(v, 1, length(v) - 2)
            if (v ~ /s$/) return substr(v, 1, length(v) - 1) * 1000
            return v
        }
        $1 == "99%" { p99 = ms($2) }
        $1 == "Requests/sec:" { rate = $2 }
        $1 == "Non-2xx" { bad = $NF }
        END { if (bad) { print "wrk: " bad " answers were not 200" > "/dev/stderr"; exit 1 }
              printf "%.0f %.3f\n", rate, p99 }' "$work/wrk.txt"
}

row() { printf 'ROW\t%s\t%s\t%s\n' "$1" "$2" "$3"; }

echo "== games verified a second per core, $(basename "$long_game") -- load $(load)"
"$build/bench/server/bench_verify" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_min_time=2 \
    --benchmark_out="$work/verify.json" --benchmark_out_format=json >/dev/null 2>&1
# verify N FIELD: FIELD of the run with N threads, the median when there are several.
verify() {
    jq -r --arg n "Verify/real_time/threads:$1" --arg f "$2" \
        '[.benchmarks[] | select(.name == $n or .name == $n + "_median")] | last | .[$f]' \
        "$work/verify.json"
}
frames=$(verify 1 frames)
per_core() { awk -v s="$(verify "$1" cpu_s)" 'BEGIN { printf "%.1f", 1 / s }'; }
# Google Benchmark's time with N threads is the wall time per game of them all.
all_wall() { awk -v t="$(verify "$1" real_time)" 'BEGIN { printf "%.1f", 1000 / t }'; }
for n in 1 2 4; do
    echo "  $n threads: $(verify $n real_time) ms wall a game for them all, $(verify $n cpu_s) s processor time a game each"
done
row "games verified/s per core, $frames frames" ">= 8" \
    "$(per_core 1) (1 thread); 2: $(per_core 2), 4: $(per_core 4) per core (wall: $(all_wall 4) a second in all) -- load $(load)"

echo "== a board of $players players, each with a game sent through the API -- load $(load)"
mkdir -p "$work/www/api" "$work/games" "$work/long"
# nginx's workers read the board as nobody.
chmod 755 "$work" "$work/www" "$work/www/api"
"$build/bench/server/bench-copy-games" "$board_game" "$players" "$work/games"
start_server "$server_cpus,$client_cpus,$sender_cpus" --verifiers 6 --queue 100000
seq 0 $((players - 1)) | xargs -P 8 -I{} bash -c '
    secret=$(curl -sf --max-time 10 -d "{\"name\": \"P{}\"}" "$0/api/players" | jq -r .secret)
    curl -sf -o /dev/null --max-time 60 -H "Authorization: Bearer $secret" \
        --data-binary @"$1/{}.zfr" "$0/api/games"' "$url" "$work/games" ||
    fail "registering the board's players failed"
for _ in $(seq 600); do
    board_has "$players" && break
    sleep 0.2
done
board_has "$players" || fail "the board did not reach $players players"
stop_server

start_server "$server_cpus" --verifiers $verifiers --io-threads 2 --queue $((2 * verifiers))
curl -sf --max-time 5 -o "$work/www/api/board" "$url/api/board"
chmod 644 "$work/www/api/board"
start_nginx
curl -sf --max-time 5 -o "$work/static.json" "$static_url/api/board"
cmp -s "$work/static.json" "$work/www/api/board" || fail "nginx does not serve the board's bytes"

echo "== the board's GET, $wrk_seconds s of wrk ($wrk_connections connections, cpus $client_cpus), server and nginx on cpus $server_cpus, $runs runs -- load $(load)"
: >"$work/server.rates"
: >"$work/nginx.rates"
for ((run = 0; run < runs; ++run)); do
    wrk_run "$url" | tee -a "$work/server.rates" | sed "s/^/  server: /; s/\$/ -- load $(load)/"
    wrk_run "$static_url" | tee -a "$work/nginx.rates" | sed "s/^/  nginx:  /; s/\$/ -- load $(load)/"
done
stop $nginx
nginx=
rate() { awk '{ print $1 }' "$work/$1.rates" | median; }
p99() { awk '{ print $2 }' "$work/$1.rates" | median; }
row "board GET, requests/s: server / nginx" ">= 0.5x nginx" \
    "$(awk -v a="$(rate server)" -v b="$(rate nginx)" 'BEGIN { printf "%.0f / %.0f = %.2fx", a, b, a / b }') -- load $(load)"
row "board GET p99: server / nginx" "(reference)" "$(p99 server) / $(p99 nginx) ms"

echo "== from POST to listed, $(basename "$long_game"), idle server, $posts games -- load $(load)"
# Copies enough for the idle posts and for each busy run's senders (the verifiers get
# through about 20 a second).
per_run=400
"$build/bench/server/bench-copy-games" "$long_game" $((posts + runs * per_run)) "$work/long"
secret=$(new_player LONG)
: >"$work/listed"
for ((i = 0; i < posts; ++i)); do
    start=$(date +%s.%N)
    read -r status seconds body < <(post "$secret" "$work/long/$i.zfr")
    if [ "$status" = 202 ]; then
        id=$(jq -r .id <<<"$body")
        # The board lists a player's best game only, and an equal copy sent later never
        # shows there: the game's own entry says when it is listed.
        for _ in $(seq 1000); do
            curl -sf --max-time 5 "$url/api/games/$id" | jq -e '.status == "verified"' \
                >/dev/null && break
            sleep 0.01
        done
        seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
    elif [ "$status" != 201 ]; then
        fail "the long game was answered $status: $body"
    fi
    echo "  $status in $seconds s: $body"
    echo "$seconds" >>"$work/listed"
    sleep 0.3
done
row "POST to listed, $frames frames, idle" "<= 0.2 s" \
    "$(median <"$work/listed" | xargs printf '%.3f') s (median of $posts) -- load $(load)"

echo "== the board's GET while senders keep the $verifiers verifiers busy, $runs runs -- load $(load)"
# Each sender posts its own share of the copies, and sends a refused one again after a
# short wait; the queue holds twice as many games as there are verifiers.
sender() {
    local first=$1 end=$2 i status
    for ((i = first; i < end; i += 4)); do
        [ -e "$work/stop" ] && return
        while :; do
            status=$(curl -s -o /dev/null --max-time 30 -w '%{http_code}' \
                -H "Authorization: Bearer $secret" --data-binary @"$work/long/$i.zfr" "$url/api/games")
            [ "$status" = 503 ] || break
            [ -e "$work/stop" ] && return
            sleep 0.02
        done
    done
}
: >"$work/busy.rates"
before=$(curl -sf --max-time 5 "$url/api/players/LONG/games" | jq '.games | length')
for ((run = 0; run < runs; ++run)); do
    rm -f "$work/stop"
    senders=()
    first=$((posts + run * per_run))
    for s in 0 1 2 3; do
        taskset -c "$sender_cpus" bash -c "$(declare -f sender); work=$work url=$url \
            secret=$secret; sender $((first + s)) $((first + per_run))" &
        senders+=($!)
    done
    sleep 1
    wrk_run "$url" | tee -a "$work/busy.rates" | sed "s/^/  server, verifiers busy: /; s/\$/ -- load $(load)/"
    touch "$work/stop"
    stop "${senders[@]}"
    senders=()
done
after=$(curl -sf --max-time 5 "$url/api/players/LONG/games" | jq '.games | length')
row "board GET p99, every verifier busy" "<= 10 ms" \
    "$(p99 busy) ms ($(rate busy) requests/s; $((after - before)) games sent meanwhile) -- load $(load)"
