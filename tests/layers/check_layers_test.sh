#!/usr/bin/env bash
# The layer check finds each kind of fault in a small source tree of its own, and passes the
# same tree once the faults are gone.
# Usage: check_layers_test.sh CHECK_LAYERS_SCRIPT
set -u
check=${1:?usage: check_layers_test.sh CHECK_LAYERS_SCRIPT}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
status=0

mkdir -p "$tree/engine/core" "$tree/game" "$tree/ui"
printf '# bottom first\nengine\ngame\nui\n' >"$tree/layers.txt"
printf '#include "engine/core/log.h"\n' >"$tree/engine/core/log.cpp"
printf '#include "engine/core/log.h"\n#include "game/game.h"\n' >"$tree/ui/panel.cpp"
printf 'facet_library(facet_engine_core SOURCES log.cpp)\n' >"$tree/engine/core/CMakeLists.txt"
printf 'facet_library(facet_game\n    SOURCES game.cpp\n    DEPS facet_engine_core)\n' \
    >"$tree/game/CMakeLists.txt"
printf 'facet_library(facet_ui SOURCES panel.cpp DEPS facet_game facet_engine_core)\n' \
    >"$tree/ui/CMakeLists.txt"

expect_pass() {
    if ! out=$(bash "$check" "$tree" 2>&1); then
        echo "FAILED: $1: the check failed on a clean tree: $out"
        status=1
    fi
}
expect_fault() {
    local what=$1 message=$2
    if out=$(bash "$check" "$tree" 2>&1); then
        echo "FAILED: $what: the check passed"
        status=1
    elif ! grep -qF -- "$message" <<<"$out"; then
        echo "FAILED: $what: no \"$message\" in: $out"
        status=1
    fi
}

expect_pass "a tree that keeps the order"

printf '#include "ui/panel.h"\n' >>"$tree/engine/core/log.cpp"
expect_fault "the engine includes the game" "engine/core/log.cpp:2: engine/ includes ui/"
printf '#include "engine/core/log.h"\n' >"$tree/engine/core/log.cpp"

printf '  #  include "ui/panel.h"\n' >"$tree/game/game.h"
expect_fault "a folder includes one above it" "game/game.h:1: game/ includes ui/"
rm "$tree/game/game.h"

printf 'facet_library(facet_game SOURCES game.cpp DEPS facet_engine_core\n    facet_ui)\n' \
    >"$tree/game/CMakeLists.txt"
expect_fault "a library depends on one above it" "library facet_game (game/) depends on facet_ui"
expect_fault "the libraries form a cycle" "form a cycle"
printf 'facet_library(facet_game SOURCES game.cpp DEPS facet_engine_core)\n' \
    >"$tree/game/CMakeLists.txt"

mkdir "$tree/extra"
expect_fault "a folder the order does not place" "src/extra is not placed"
rmdir "$tree/extra"

expect_pass "the tree once the faults are gone"
exit $status
