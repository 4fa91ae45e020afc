#!/usr/bin/env bash
# Builds the Debian package from the build's install rules and checks what it holds (the game
# under /usr, its content, menu entry, icon, notices and manual page, dependencies on the shared
# libraries it links) and that the game unpacked from it runs. Compressed with gzip rather than
# the real package's xz: this one is only looked into.
# Usage: package_test.sh BUILD_DIR VERSION. Exits 77 (skipped) without dpkg-shlibdeps (Debian
# package dpkg-dev).
set -u
build=${1:?usage: package_test.sh BUILD_DIR VERSION}
version=${2:?usage: package_test.sh BUILD_DIR VERSION}
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
    echo "SKIPPED: dpkg-shlibdeps is not installed (Debian package dpkg-dev)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
    >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -20 "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$work/facet_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/facet /usr/share/facet/Configs/chapters.config \
    /usr/share/facet/Localization/zh.txt /usr/share/facet/pics/origami \
    /usr/share/applications/facet.desktop /usr/share/icons/hicolor/48x48/apps/facet.png \
    /usr/share/doc/facet/NOTICE /usr/share/doc/facet/copyright /usr/share/man/man6/facet.6.gz; do
    grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
if grep -v '^/usr' "$work/contents" | grep -qv '^/$'; then
    fail "the package installs outside /usr: $(grep -v '^/usr' "$work/contents" | grep -v '^/$')"
fi

dpkg-deb -f "$deb" Version | grep -qx "$version" || fail "the package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libfreetype6 libc6 libcurl4 \
    fonts-wqy-microhei; do
    [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
# The packaged game unpacked anywhere finds its content beside its binaries and draws.
dpkg-deb -x "$deb" "$work/root"
(cd "$work" && "$work/root/usr/bin/facet" --data-dir "$work/data" --offscreen \
    --screenshot "$work/shot.png" --frames 3 >"$work/game.log" 2>&1) ||
    fail "the packaged game did not run: $(cat "$work/game.log")"
[ -s "$work/shot.png" ] || fail "the packaged game wrote no screenshot"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $depends"
