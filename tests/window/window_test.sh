#!/usr/bin/env bash
# Plays the game in its real window on a virtual X server, the way a returning player would:
# the window opens and draws the last finished picture behind the start page, a mouse click on
# the page starts the next picture, one click on an upgrade buys it once, and quitting writes
# the close time into the save.
# Usage: window_test.sh FACET_EXECUTABLE. Exits 77 (skipped) when a tool it needs is missing.
set -u

facet=${1:?usage: window_test.sh FACET_EXECUTABLE}
for tool in Xvfb xdotool import identify; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (Debian packages xvfb, xdotool, imagemagick)"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | tail -20
    exit 1
}

# A display number nobody uses: Xvfb picks it and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 720x1100x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# A player who has sold the first chapter's tutorial pictures and was not away: the start page
# shows, no popup, and every upgrade can be bought.
mkdir -p "$work/data"
cat >"$work/player.json" <<'JSON'
{
  "PenLevel": 0, "SpeedLevel": 0, "WidthLevel": 0, "RewardLevel": 0, "SellLevel": 0,
  "CurrentLevel": 0, "CurrentLevelValue": 0, "LastSeenPicture": 0,
  "Money": 500,
  "LastClosedTime": {"iso": "0001-01-01T00:00:00.0000000", "kind": "Unspecified"},
  "SoldCount": {
    "pen_basic_unlocked": 1,
    "TapToSpeedUpTutorialShown": 1,
    "SwipeToRotateTutorialShown": 1,
    "origami": 1,
    "ship_origami": 1,
    "deer3": 1,
    "total_sold_count": 3
  },
  "PicStarted": {}
}
JSON
"$facet" --data-dir "$work/data" save import "$work/player.json" >"$work/import.log" 2>&1 ||
    fail "could not write the player's record: $(cat "$work/import.log")"

# Under the sanitizers the system's X, D-Bus and GL libraries leave allocations behind at exit
# that are not the game's; the game's own code is leak-checked by the other suites.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
    "$facet" --data-dir "$work/data" --seed 3 --lang en -v >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Facet$' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window named Facet appeared"
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped on its own"

# Drawn, not blank: a cleared window has a handful of colours, the scene thousands.
import -window root "$work/start.png" || fail "could not take a screenshot"
colours=$(identify -format '%k' "$work/start.png")
[ "$colours" -gt 100 ] || fail "the window looks blank ($colours colours)"

# The start page is one big button: a click anywhere on it starts the fourth picture.
grep -q 'LoadPictureBegin: *deer3' "$work/game.log" ||
    fail "the last finished picture was not shown behind the start page"
xdotool mousemove --window "$window" 270 480 click 1
for _ in $(seq 50); do
    grep -q 'LoadPictureBegin: *bull' "$work/game.log" && break
    sleep 0.1
done
grep -q 'LoadPictureBegin: *bull' "$work/game.log" ||
    fail "the click on the start page did not start the next picture"

# One click on the price of the first upgrade (more pens: 100, then 200) buys one level, not
# two, although the money would pay for both. A purchase saves at once.
sleep 1
xdotool mousemove --window "$window" 76 921 click 1
for _ in $(seq 30); do
    "$facet" --data-dir "$work/data" save show 2>/dev/null | grep -q '"PenLevel": 1,' && break
    sleep 0.1
done
sleep 0.5
pens=$("$facet" --data-dir "$work/data" save show 2>/dev/null | grep '"PenLevel"')
echo "$pens" | grep -q '"PenLevel": 1,' || fail "one click on the pens upgrade left $pens"

# Quitting (SDL turns the stop request into the same quit as the window's close button) runs
# the game's pause: the close time goes into the save.
kill -TERM "$game_pid"
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit within 10 s"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game quit with status $status"

"$facet" --data-dir "$work/data" save show >"$work/saved.json" 2>&1 ||
    fail "could not read the save back: $(cat "$work/saved.json")"
grep -A2 '"LastClosedTime"' "$work/saved.json" | grep -q '"kind": "Utc"' ||
    fail "the save has no close time: $(cat "$work/saved.json")"
echo "window opened ($colours colours), the start page and the upgrade took one click each," \
    "the close time was saved"
