# shellcheck shell=bash
# Sourced by the Wine tests. start_wine DIR readies a 64-bit Wine prefix: the one named by
# $WINEPREFIX when it is set (scripts/test-windows makes one for all its tests), else a
# private one in DIR/wine, which stop_wine ends. The Windows profile directory of the
# prefix's user is in $profile (a Unix path). Wine's installers of optional parts and its
# debug output stay quiet.

own_wine=""

start_wine() {
    export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ -z "${WINEPREFIX:-}" ]; then
        export WINEPREFIX=$1/wine
        own_wine=1
    fi
    # A Wine server still running from a test without this X display would keep the new
    # program's windows off it.
    wineserver --kill 2>/dev/null || true
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init >"$1/wineboot.log" 2>&1 ||
            { echo "FAIL: wineboot: $(cat "$1/wineboot.log")" >&2; exit 1; }
    fi
    local windows_profile
    windows_profile=$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')
    profile=$(winepath --unix "$windows_profile" 2>/dev/null)
    [ -d "$profile" ] || { echo "FAIL: no Wine profile directory ($windows_profile)" >&2; exit 1; }
    export profile
}

stop_wine() {
    if [ -n "$own_wine" ]; then wineserver --kill 2>/dev/null || true; fi
}
