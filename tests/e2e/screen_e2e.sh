#!/usr/bin/env bash
# The screen modes on a virtual X server with no window manager, as a
# screensaver daemon runs them: a window made here handed over by
# --window-id and by XSCREENSAVER_WINDOW, the root window, and full screen.
# Each must fill its target's height (or width, the tighter) with the
# picture, aspect kept and centred on black, and end with status 0 on
# SIGTERM or SIGINT, on Escape, or when its window is destroyed.
# usage: screen_e2e.sh TAVELO SCREEN_PROBE
set -euo pipefail

if [ -z "${TAVELO_E2E_DISPLAY:-}" ]; then
    export TAVELO_E2E_DISPLAY=1
    # A random first display number: xvfb-runs started at the same moment by
    # parallel tests would otherwise race for the same free one. No reset:
    # a server left without clients between two runs would reset, and a
    # program connecting meanwhile would find no display.
    exec xvfb-run --auto-servernum --server-num=$((200 + RANDOM % 600)) \
        --server-args="-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

tavelo=$1
probe=$2
export QT_QPA_PLATFORM=xcb
unset XSCREENSAVER_WINDOW
# As a session has it; without one Qt says so on stderr.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$XDG_RUNTIME_DIR"' EXIT

name=screen_e2e
# shellcheck source=tests/e2e/screen_lib.sh
source "$(dirname "$0")/screen_lib.sh"

# --window-id, decimal, ended by SIGTERM.
make_window 640 400
"$tavelo" --window-id "$window" &
pid=$!
pids+=("$pid")
check_fill "--window-id $window" "$window"
kill -TERM "$pid"
expect_end "--window-id, SIGTERM" "$pid"
kill "$holder"

# XSCREENSAVER_WINDOW in hex on a tall window (the width binds), SIGINT.
make_window 300 500
XSCREENSAVER_WINDOW=$(printf '0x%x' "$window") "$tavelo" --cycle 1 &
pid=$!
pids+=("$pid")
check_fill "XSCREENSAVER_WINDOW" "$window"
kill -INT "$pid"
expect_end "XSCREENSAVER_WINDOW, SIGINT" "$pid"

# The daemon destroys its window while the program draws. The window still
# shows the last program's picture: this one draws once it changes.
before=$("$probe" measure "$window" | cut -d' ' -f7)
"$tavelo" --window-id "$window" --scene 4 &
pid=$!
pids+=("$pid")
wait_change "$window" "$before"
check_fill "--window-id before the window goes" "$window"
kill "$holder"
expect_end "--window-id, window destroyed" "$pid"

# A window that does not exist: one line and status 2.
status=0
message=$("$tavelo" --window-id 0x1fffffff 2>&1) || status=$?
[ "$status" -eq 2 ] || fail "--window-id of no window: status $status, expected 2"
[ "$(wc -l <<<"$message")" -eq 1 ] || fail "--window-id of no window: '$message' is not one line"

# The root window, SIGTERM.
root=$("$probe" root)
"$tavelo" --root --scene 2 &
pid=$!
pids+=("$pid")
check_fill "--root" "$root"
kill -TERM "$pid"
expect_end "--root, SIGTERM" "$pid"

# One dash, as xsecurelock's saver runner writes it, ended by SIGHUP.
before=$("$probe" measure "$root" | cut -d' ' -f7)
"$tavelo" -root -scene 3 &
pid=$!
pids+=("$pid")
wait_change "$root" "$before"
check_fill "-root -scene 3" "$root"
kill -HUP "$pid"
expect_end "-root, SIGHUP" "$pid"

# A word left over or a misspelt option, in every screen mode: one line and
# status 2 at once, before any window or box.
for mode in --root --fullscreen "--window-id $root" -root; do
    for extra in nosuch.txt --bogus -rot; do
        status=0
        # shellcheck disable=SC2086 # the mode is one or two words
        message=$(timeout 10 "$tavelo" $mode "$extra" 2>&1) || status=$?
        [ "$status" -eq 2 ] || fail "$mode $extra: status $status, expected 2"
        [ "$(wc -l <<<"$message")" -eq 1 ] || fail "$mode $extra: '$message' is not one line"
    done
done

# Without RENDER the program scales each frame itself: a window of 16000 x
# 16000, placed so that its middle fills the screen, gets a picture of the
# screen's size in its middle (one of the window's size would take 768 MB).
(
    work=$(mktemp -d)
    # A program stuck sending a huge picture would not end on SIGTERM.
    trap 'kill -KILL "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
    pids=()
    start_xvfb -screen 0 1280x1024x24 -extension RENDER
    make_window 16000 16000 -7360 -7488
    screen=$("$probe" root)
    "$tavelo" --window-id "$window" 2>"$work/stderr" &
    pid=$!
    pids+=("$pid")
    check_fill "16000 x 16000 without RENDER, on the screen" "$screen"
    peak=$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$pid/status")
    ((peak < 400)) || fail "16000 x 16000 without RENDER: $peak MB at the peak"
    [ ! -s "$work/stderr" ] || fail "16000 x 16000 without RENDER: $(cat "$work/stderr")"
    kill -TERM "$pid"
    expect_end "16000 x 16000 without RENDER, SIGTERM" "$pid"
    echo "$name: 16000 x 16000 without RENDER: $peak MB at the peak"
)

# Full screen: a window of the screen's size, ended by SIGTERM, then by Escape.
"$tavelo" --fullscreen &
pid=$!
pids+=("$pid")
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavelo$' | head -n 1) ||
    fail "no full-screen window appeared"
check_fill "--fullscreen" "$window"
read -r w h _ <<<"$("$probe" measure "$window")"
[ "$w $h" = "1280 1024" ] || fail "--fullscreen: window $w x $h, expected the screen's 1280 x 1024"
kill -TERM "$pid"
expect_end "--fullscreen, SIGTERM" "$pid"

"$tavelo" --fullscreen --scene 10 &
pid=$!
pids+=("$pid")
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavelo$' | head -n 1) ||
    fail "no full-screen window appeared"
check_fill "--fullscreen --scene 10" "$window"
# The key release may find the window already gone.
xdotool key --window "$window" Escape 2>/dev/null || true
expect_end "--fullscreen, Escape" "$pid"
echo "screen_e2e: every mode filled its target and ended with status 0"
