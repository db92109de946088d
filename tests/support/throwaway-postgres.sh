#!/bin/bash
# throwaway-postgres.sh COMMAND [ARGS...]
# throwaway-postgres.sh --stop | --start
# Runs COMMAND beside a PostgreSQL cluster of its own: made with initdb in a temporary folder,
# started with pg_ctl on a unix socket in that folder (no TCP port at all), and stopped and
# removed when COMMAND ends, whatever way it ends. COMMAND finds the cluster through
#   ZF_TEST_POSTGRES      a connection URL for the database "postgres" as user postgres
#   ZF_TEST_POSTGRES_DIR  the folder: the socket, the data in data/, the server's log.txt
#   ZF_TEST_POSTGRES_CONTROL  this script, which COMMAND runs with --stop or --start to stop
#                         the cluster (as a fast shutdown does) or start it again
# As root, the cluster's commands run as the postgres user, which must own its files; as
# anyone else they run as that user. The cluster skips syncing to disk unless
# ZF_POSTGRES_FSYNC=on (for a benchmark of real commits). Exits with COMMAND's status.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: throwaway-postgres.sh COMMAND [ARGS...]" >&2
    exit 2
fi
bin=${ZF_POSTGRES_BIN:-/usr/lib/postgresql/15/bin}
fsync=${ZF_POSTGRES_FSYNC:-off}
if [ "$fsync" != on ] && [ "$fsync" != off ]; then
    echo "throwaway-postgres: ZF_POSTGRES_FSYNC is on or off" >&2
    exit 2
fi
if [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    echo "throwaway-postgres: no initdb and pg_ctl in $bin; install postgresql" \
        "(scripts/install-deps server), or name their folder in ZF_POSTGRES_BIN" >&2
    exit 1
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi
# Trust is safe here: the only way in is the socket, in a folder only its owner (and root)
# may enter. The cluster is thrown away, so it need not outlive a crash of the machine. The
# server starts in its folder, never in one its user may not enter.
start_cluster() {
    (cd "$1" && "${as_owner[@]}" "$bin/pg_ctl" -D "$1/data" -l "$1/log.txt" -w -t 30 -s \
        -o "-c listen_addresses= -k $1 -c fsync=$fsync -c max_connections=60" start)
}
case $1 in
    --stop) exec "${as_owner[@]}" "$bin/pg_ctl" -D "$ZF_TEST_POSTGRES_DIR/data" -m fast -w -s stop ;;
    --start) start_cluster "$ZF_TEST_POSTGRES_DIR"; exit ;;
esac

# A unix socket's path is short (about 100 bytes), so a long TMPDIR gives way to /tmp, as
# do one with a space (the server's options are split at spaces) and one the cluster's owner
# may not enter.
parent=${TMPDIR:-/tmp}
[[ ${#parent} -le 60 && $parent != *[[:space:]]* ]] || parent=/tmp
"${as_owner[@]}" test -x "$parent" || parent=/tmp
dir=$(mktemp -d "$parent/zf-postgres.XXXXXXXX")
command_group=""
cleanup() {
    # What the command left running (a server a crashed test never stopped) goes first.
    if [ -n "$command_group" ]; then
        kill -KILL -- "-$command_group" 2>/dev/null || true
    fi
    if [ -f "$dir/data/postmaster.pid" ]; then
        "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w -s stop \
            >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# Should this script be killed before its clean-up can run (a test's time-out kills it and
# what it started), a watchdog outside its tree of processes stops the cluster and removes it.
(
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done
        [ -d "$3" ] || exit 0
        "${@:4}" "$2/pg_ctl" -D "$3/data" -m immediate -w -s stop
        rm -rf "$3"' watchdog $$ "$bin" "$dir" "${as_owner[@]}" </dev/null >/dev/null 2>&1 &
)
if [ ${#as_owner[@]} -gt 0 ]; then
    chown postgres: "$dir"
fi
chmod 700 "$dir"

if ! (cd "$dir" && "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U postgres --auth=trust \
    --no-sync -E UTF8 --locale=C.UTF-8 >"$dir/initdb.txt" 2>&1); then
    echo "throwaway-postgres: initdb failed:" >&2
    cat "$dir/initdb.txt" >&2
    exit 1
fi
if ! start_cluster "$dir"; then
    echo "throwaway-postgres: the server did not start:" >&2
    cat "$dir/log.txt" >&2 || true
    exit 1
fi

export ZF_TEST_POSTGRES="postgresql:///postgres?host=$dir&user=postgres"
export ZF_TEST_POSTGRES_DIR=$dir
ZF_TEST_POSTGRES_CONTROL=$(realpath "$0")
export ZF_TEST_POSTGRES_CONTROL
# The command leads a process group of its own, which ends with this script.
setsid --wait "$@" &
command_group=$!
status=0
wait $command_group || status=$?
exit $status
