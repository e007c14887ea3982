#!/usr/bin/env bash
# Starts Tavelo on a virtual X server, with no window manager or under
# openbox, checks the main window's place and outer size (decorations
# included) from outside and that it then stays where the user moves it,
# closes the window through its close box message and expects exit status 0.
# usage: window_e2e.sh TAVELO CLOSE_WINDOW none|openbox
set -euo pipefail

tavelo=$1
close_window=$2
manager=$3
export QT_QPA_PLATFORM=xcb

name="window_e2e ($manager)"
# shellcheck source=screen_lib.sh
source "$(dirname "$0")/screen_lib.sh"

work=$(mktemp -d)
pids=()
# The server is gone, sockets and all, before the next run may take its number.
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

start_xvfb -screen 0 1280x1024x24
# On a busy machine a client may still be turned away just after that:
# wait until one is served.
for _ in $(seq 300); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
done
xprop -root >/dev/null 2>&1 || fail "the X server on $DISPLAY serves no client: $(cat "$work/xvfb.log")"

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

if [ "$manager" = openbox ]; then
    # On a heavily loaded machine openbox has been seen to give up on a
    # display that had just served a client: start it again then.
    for _ in 1 2 3; do
        openbox --sm-disable 2>"$work/openbox.log" &
        wm=$!
        pids+=("$wm")
        # The manager is running once it names itself on the root window.
        for _ in $(seq 300); do
            wm_running && break
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.1
        done
        wm_running && break
    done
    wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
fi

"$tavelo" 2>"$work/tavelo.log" &
pid=$!
pids+=("$pid")

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Untitled - Tavelo$' | head -n 1) ||
    fail "no window titled 'Untitled - Tavelo' appeared: $(cat "$work/tavelo.log")"

# The outer rectangle: the window's own, widened by the frame that the
# manager reports (none without a manager).
outer_geometry() {
    local info extents
    info=$(xwininfo -id "$window")
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    awk -v extents="${extents:-0,0,0,0}" '
        /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        END {split(extents, e, ","); print x - e[1], y - e[3], w + e[1] + e[2], h + e[3] + e[4]}' <<<"$info"
}

# The program moves its window after showing it, and a manager frames it
# some time later: wait for the final place, then make sure it stays.
expected="0 0 477 669"
for _ in $(seq 300); do
    geometry=$(outer_geometry)
    [ "$geometry" = "$expected" ] && break
    sleep 0.1
done
sleep 1
geometry=$(outer_geometry)
[ "$geometry" = "$expected" ] || fail "outer frame at x y width height = $geometry, expected $expected"
frame=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
if [ "$manager" = openbox ]; then
    [ -n "$frame" ] || fail "openbox reported no frame"
else
    [ -z "$frame" ] || fail "a frame of $frame with no window manager"
fi

# From then on the window is the user's: moved elsewhere, it stays there.
xdotool windowmove "$window" 100 50
for _ in $(seq 50); do
    moved=$(outer_geometry)
    [ "$moved" != "$expected" ] && break
    sleep 0.1
done
sleep 1
moved=$(outer_geometry)
[ "${moved% * *}" != "0 0" ] && [ "${moved#* * }" = "477 669" ] ||
    fail "moved by the user, the outer frame is at x y width height = $moved"

kill -0 "$pid" 2>/dev/null || fail "the program ended before it was closed"
"$close_window" "$window"

status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end after its window was closed"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
echo "window_e2e ($manager): outer frame at 0,0 sized 477 x 669${frame:+ (frame $frame)}; closed with exit status 0"
