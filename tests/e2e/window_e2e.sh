#!/usr/bin/env bash
# Starts Tavelo on a virtual X server with no window manager, checks the main
# window's place and outer size from outside, closes it through its close
# box message and expects exit status 0.
# usage: window_e2e.sh TAVELO CLOSE_WINDOW
set -euo pipefail

if [ -z "${TAVELO_E2E_DISPLAY:-}" ]; then
    export TAVELO_E2E_DISPLAY=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$0" "$@"
fi

tavelo=$1
close_window=$2
export QT_QPA_PLATFORM=xcb

fail() {
    echo "window_e2e: $*" >&2
    exit 1
}

"$tavelo" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --name '^Untitled - Tavelo$' | head -n 1) ||
    fail "no window titled 'Untitled - Tavelo' appeared"

# With no window manager there is no frame: the outer size is the window's.
# The program moves its window after showing it, so wait for the final place.
expected="0 0 477 669"
for _ in $(seq 50); do
    info=$(xwininfo -id "$window")
    geometry=$(awk '/Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
                    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}' <<<"$info")
    [ "$geometry" = "$expected" ] && break
    sleep 0.1
done
[ "$geometry" = "$expected" ] || fail "window at x y width height = $geometry, expected $expected"

kill -0 "$pid" 2>/dev/null || fail "the program ended before it was closed"
"$close_window" "$window"

status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end after its window was closed"
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
echo "window_e2e: window at 0,0 sized 477 x 669; closed with exit status 0"
