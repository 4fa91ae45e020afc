#!/usr/bin/env bash
# The installed game started as a player would, from a working folder that is neither the build
# nor the prefix: it finds its resources beside its binaries, draws a screenshot that is not
# blank, names its version, stops with one line when its resources are damaged, and takes
# another folder from --resources.
# Usage: installed_game_test.sh PREFIX VERSION. Exits 77 (skipped) without ImageMagick.
set -u
prefix=${1:?usage: installed_game_test.sh PREFIX VERSION}
version=${2:?usage: installed_game_test.sh PREFIX VERSION}
if ! command -v identify >/dev/null 2>&1; then
    echo "SKIPPED: identify is not installed (Debian package imagemagick)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

mkdir "$work/cwd"
cd "$work/cwd" || fail "no working folder"
"$prefix/bin/facet" --data-dir "$work/data" --offscreen --screenshot shot.png --frames 10 \
    >"$work/log" 2>&1 || fail "the installed game failed: $(cat "$work/log")"
[ -f shot.png ] || fail "no screenshot written"
# A blank frame is one colour: the start page shows the money line, upgrades and a picture.
colours=$(identify -format '%k' shot.png)
[ "$colours" -gt 50 ] || fail "the screenshot has only $colours colours"

shown=$("$prefix/bin/facet" --version)
[ "$shown" = "facet $version" ] || fail "--version says \"$shown\", not \"facet $version\""

# A copy of the installation whose pictures are gone: one line naming the folder and the gap.
mkdir -p "$work/broken/bin" "$work/broken/share"
cp "$prefix/bin/facet" "$work/broken/bin/"
cp -r "$prefix/share/facet" "$work/broken/share/"
rm -rf "$work/broken/share/facet/pics"
if "$work/broken/bin/facet" --data-dir "$work/data" catalogue >"$work/out" 2>"$work/err"; then
    fail "the game started without its pictures"
fi
expected="facet: the resources folder $work/broken/share/facet is incomplete: missing pics/"
[ "$(cat "$work/err")" = "$expected" ] || fail "start-up said \"$(cat "$work/err")\""
# --resources points the damaged copy at a whole folder again.
"$work/broken/bin/facet" --data-dir "$work/data" --resources "$prefix/share/facet" catalogue \
    >"$work/out" 2>&1 || fail "--resources did not replace the damaged folder: $(cat "$work/out")"
grep -q '^ *308 ' "$work/out" || fail "the catalogue through --resources lacks its last picture"
echo "installed game ran from $work/cwd: $colours colours, version $version"
