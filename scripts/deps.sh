#!/usr/bin/env bash
# Installs the Debian packages listed in the given package files when any is missing.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
# Usage: scripts/deps.sh scripts/packages.txt [scripts/packages-test.txt ...]
set -euo pipefail

missing=()
for list in "$@"; do
    while read -r pkg; do
        case "$pkg" in ""|\#*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done <"$list"
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "facet: installing missing packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "facet: run this first, then try again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
