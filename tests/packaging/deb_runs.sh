#!/bin/bash
# Builds the Debian package from the build tree, checks its control fields and its contents,
# unpacks it into a scratch root and starts the unpacked game under a private X server with an
# empty home: it must create its settings file, open its window and quit cleanly on Escape.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

cpack=$1
config=$2
work=$3
app_id=$4
version=$5

rm -rf "$work"
mkdir -p "$work"
# Package the tree as built. Naming a generator without a preinstall step keeps cpack from
# first rebuilding every target of a tree that was only partly built.
"$cpack" -G DEB --config "$config" -B "$work/cpack" -D CPACK_CMAKE_GENERATOR=Ninja \
    >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/cpack/zentaflorix_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work/cpack")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zentaflorix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" == "Zentaflorix developers <"*">" ]] ||
    fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16 libjpeg62-turbo libvorbisfile3; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends lacks $library: $depends"
done

# Exactly what a player needs: no test, tool or development file slips in.
root="$work/root"
dpkg-deb -x "$deb" "$root"
expected=(
    usr/bin/zentaflorix
    usr/share/applications/"$app_id".desktop
    usr/share/doc/zentaflorix/copyright
)
for size in 16 32 48 64 128 256; do
    expected+=(usr/share/icons/hicolor/"${size}x${size}"/apps/"$app_id".png)
done
expected+=(
    usr/share/man/man6/zentaflorix.6.gz
    usr/share/metainfo/"$app_id".metainfo.xml
)
actual=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
want=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
[ "$actual" = "$want" ] || fail "package contents differ:$(diff <(echo "$want") <(echo "$actual"))"
[ -x "$root/usr/bin/zentaflorix" ] || fail "the game is not executable"
sections=$(readelf --section-headers "$root/usr/bin/zentaflorix")
[[ "$sections" != *.debug_* ]] || fail "the packaged game is not stripped"

start_xvfb "$work"

home="$work/home"
mkdir -p "$home"
HOME="$home" SDL_AUDIODRIVER=dummy "$root/usr/bin/zentaflorix" >"$work/game.log" 2>&1 &
game_pid=$!

game_failed() {
    cat "$work/game.log" >&2
    fail "$*"
}
for _ in $(seq 50); do
    [ -f "$home/zentaflorix/zf.cfg" ] && break
    kill -0 "$game_pid" 2>/dev/null || game_failed "the game ended before writing zf.cfg"
    sleep 0.1
done
[ -f "$home/zentaflorix/zf.cfg" ] || game_failed "no zf.cfg after 5 seconds"
[ "$(wc -l <"$home/zentaflorix/zf.cfg")" -eq 6 ] || game_failed "zf.cfg is not six lines"

# The game's window, once it stays long enough to be looked at: opening the display may
# replace the first window.
game_window() { xdotool search --pid "$game_pid" 2>/dev/null | tail -n 1; }
class=""
for _ in $(seq 100); do
    window=$(game_window) || true
    if [ -n "$window" ] && class=$(xprop -id "$window" WM_CLASS 2>/dev/null); then
        break
    fi
    kill -0 "$game_pid" 2>/dev/null || game_failed "the game ended before opening its window"
    sleep 0.1
done
[ -n "$class" ] || game_failed "no game window"
# Desktops match the window to the launcher by its class.
[[ "$class" == *'"zentaflorix"'* ]] || game_failed "$class does not match StartupWMClass"

# Escape on the title screen quits; keys pressed before the title loop starts are flushed,
# so press until the game goes.
for _ in $(seq 10); do
    window=$(game_window) || true
    [ -z "$window" ] || timeout 2 xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Escape
    for _ in $(seq 10); do
        kill -0 "$game_pid" 2>/dev/null || break 2
        sleep 0.1
    done
done
kill -0 "$game_pid" 2>/dev/null && game_failed "Escape did not end the game"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || game_failed "the game exited with status $status"
echo "the packaged game installs, starts and quits"
