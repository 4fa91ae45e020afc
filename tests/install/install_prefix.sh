#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that every file lands where a Linux desktop
# looks for it. Usage: install_prefix.sh BUILD_DIR PREFIX
set -eu
build=${1:?usage: install_prefix.sh BUILD_DIR PREFIX}
prefix=${2:?usage: install_prefix.sh BUILD_DIR PREFIX}

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
for path in bin/facet share/facet/Configs/chapters.config share/facet/pics/origami \
    share/applications/facet.desktop share/icons/hicolor/48x48/apps/facet.png \
    share/icons/hicolor/256x256/apps/facet.png share/doc/facet/NOTICE \
    share/man/man6/facet.6.gz; do
    if [ ! -e "$prefix/$path" ]; then
        echo "FAILED: $prefix/$path was not installed"
        status=1
    fi
done
[ -x "$prefix/bin/facet" ] || { echo "FAILED: $prefix/bin/facet is not executable"; status=1; }
if ! gzip -dc "$prefix/share/man/man6/facet.6.gz" | grep -q '^\.TH FACET 6'; then
    echo "FAILED: the manual page is not a compressed section 6 page"
    status=1
fi
# The page as man renders it, with groff's warnings about broken requests or escapes.
if command -v man >/dev/null 2>&1; then
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/facet.6.gz" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "FAILED: the manual page renders with warnings: $warnings"
        status=1
    fi
fi
exit $status
