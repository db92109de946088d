#!/bin/bash
# scripts/play installs only what building and running the game needs: the package set it
# asks install-deps for holds none of the packages that bring the test, benchmark and
# packaging tools, and a build tree configured as scripts/play configures it finds none of
# them.
set -euo pipefail

root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The arguments scripts/play passes to install-deps and to configure.
play_args() {
    sed -n "s|^\"\$root/scripts/$1\" *||p" "$root/scripts/play"
}
read -r -a install_args <<<"$(play_args install-deps)"
read -r -a configure_args <<<"$(play_args configure)"
"$root/scripts/install-deps" "${install_args[@]}" --list >"$work/play.txt"
grep -qx libsdl2-dev "$work/play.txt" || fail "scripts/play does not install SDL: $(cat "$work/play.txt")"

# The packages the files of the test tools come from, as dpkg knows them.
tools=(/usr/include/gtest/gtest.h /usr/include/gmock/gmock.h /usr/src/googletest/CMakeLists.txt
    /usr/include/benchmark/benchmark.h)
for program in Xvfb xauth xdotool xprop openbox import clang-format clang desktop-file-validate \
    appstreamcli; do
    tools+=("$(command -v "$program" || true)")
done
for file in "${tools[@]}"; do
    [ -n "$file" ] && [ -e "$file" ] || continue
    package=$(dpkg -S "$file" 2>/dev/null | grep -v '^diversion' | head -n 1 | cut -d: -f1 || true)
    [ -n "$package" ] || continue
    if grep -qx "$package" "$work/play.txt"; then
        fail "scripts/play installs $package, which only the tests use ($file)"
    fi
done

cmake -S "$root" -B "$work/build" "${configure_args[@]}" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$work/configure.log" 2>&1 || fail "configuring as scripts/play does: $(tail -n 20 "$work/configure.log")"
echo "scripts/play installs and configures only what the game needs"
