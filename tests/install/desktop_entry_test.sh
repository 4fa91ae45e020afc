#!/usr/bin/env bash
# The installed menu entry passes the freedesktop.org checker, starts the game by the name it is
# installed under and shows the icon the hicolor theme holds.
# Usage: desktop_entry_test.sh PREFIX. Exits 77 (skipped) without desktop-file-utils.
set -u
prefix=${1:?usage: desktop_entry_test.sh PREFIX}
entry="$prefix/share/applications/facet.desktop"
if ! command -v desktop-file-validate >/dev/null 2>&1; then
    echo "SKIPPED: desktop-file-validate is not installed (Debian package desktop-file-utils)"
    exit 77
fi
report=$(desktop-file-validate "$entry" 2>&1)
if [ -n "$report" ]; then
    echo "FAILED: desktop-file-validate: $report"
    exit 1
fi
status=0
for line in 'Exec=facet' 'Icon=facet' 'Categories=Game;' 'Name=' 'Comment=' 'Comment\[zh_CN\]='; do
    grep -q "^$line" "$entry" || { echo "FAILED: no line $line in $entry"; status=1; }
done
[ -x "$prefix/bin/facet" ] || { echo "FAILED: the Exec command is not installed"; status=1; }
# Every icon of the theme is as large as the folder it lies in says.
for icon in "$prefix"/share/icons/hicolor/*/apps/facet.png; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    if command -v identify >/dev/null 2>&1; then
        size=$(identify -format '%wx%h' "$icon")
        [ "$size" = "$folder" ] || { echo "FAILED: $icon is $size"; status=1; }
    fi
done
exit $status
