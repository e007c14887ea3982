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
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

fail() {
    echo "screen_e2e: $*" >&2
    exit 1
}

# Starts a window of WIDTH x HEIGHT that lives until its holder is killed;
# sets window and holder.
make_window() {
    local idfile
    idfile=$(mktemp)
    "$probe" window "$1" "$2" >"$idfile" &
    holder=$!
    pids+=("$holder")
    for _ in $(seq 100); do
        window=$(head -n 1 "$idfile")
        [ -n "$window" ] && break
        sleep 0.1
    done
    rm -f "$idfile"
    [ -n "$window" ] || fail "no window from screen_probe"
}

# The sheet is 464 x 618: in a W x H target it is expected W_S x H_S at X,Y.
expected_box() {
    local w=$1 h=$2 bw bh
    if ((w * 618 >= h * 464)); then
        bh=$h
        bw=$(((2 * 464 * h + 618) / 1236))
    else
        bw=$w
        bh=$(((2 * 618 * w + 464) / 928))
    fi
    echo "$w $h $(((w - bw) / 2)) $(((h - bh) / 2)) $bw $bh"
}

# Waits until WINDOW shows the picture, then compares its box of pixels
# that are not black with the expected one, within 2 pixels (the sheet's
# own outermost pixels are dark).
check_fill() {
    local what=$1 target=$2 measured expected
    for _ in $(seq 100); do
        measured=$("$probe" measure "$target")
        [ "$(cut -d' ' -f6 <<<"$measured")" -gt 0 ] && break
        sleep 0.1
    done
    sleep 0.3
    measured=$("$probe" measure "$target")
    read -r w h _ <<<"$measured"
    expected=$(expected_box "$w" "$h")
    read -r -a m <<<"$measured"
    read -r -a e <<<"$expected"
    for i in 2 3 4 5; do
        local d=$((m[i] - e[i]))
        ((d >= -2 && d <= 2)) || fail "$what: box 'W H X Y W H' = '$measured', expected '$expected'"
    done
    echo "screen_e2e: $what: $measured (expected $expected)"
}

# Waits for the program to end and expects status 0.
expect_end() {
    local what=$1 pid=$2 status=0
    timeout 10 tail --pid="$pid" -f /dev/null || fail "$what: the program did not end"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$what: exit status $status, expected 0"
}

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

# The daemon destroys its window while the program draws.
"$tavelo" --window-id "$window" --scene 4 &
pid=$!
pids+=("$pid")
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
