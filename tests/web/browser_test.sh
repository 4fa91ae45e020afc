#!/usr/bin/env bash
# Runs the browser test on a built page. Exits 77 (skipped) when the page, the npm modules or
# Chromium are missing: scripts/test builds and installs them before the suites run.
# Usage: browser_test.sh WEB_FOLDER FACET_EXECUTABLE
set -u
here=$(cd "$(dirname "$0")" && pwd)
web=${1:?usage: browser_test.sh WEB_FOLDER FACET_EXECUTABLE}
facet=${2:?usage: browser_test.sh WEB_FOLDER FACET_EXECUTABLE}
if [ ! -f "$web/facet.wasm" ]; then
    echo "SKIPPED: no browser build in $web (scripts/web makes it)"
    exit 77
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
    echo "SKIPPED: the test's npm modules are missing (npm ci in tests/web)"
    exit 77
fi
if ! command -v "${FACET_CHROMIUM:-chromium}" >/dev/null 2>&1; then
    echo "SKIPPED: chromium is not installed"
    exit 77
fi
exec node "$here/play_test.mjs" "$web" "$facet"
