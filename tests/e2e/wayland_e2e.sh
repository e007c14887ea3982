#!/usr/bin/env bash
# Tavelo under a real Wayland compositor: weston, headless with its pixman
# renderer, and Qt's wayland platform. Seen from outside through weston's
# screenshots: the window's picture is the snapshot of the same still
# frame (the title) pixel for pixel, and --fullscreen shows the sheet at
# the screen's height, crisp at the whole factor 2, centred on black and
# still animating.
# usage: wayland_e2e.sh TAVELO FIND_PICTURE
set -euo pipefail

tavelo=$1
find_picture=$2

fail() {
    echo "wayland_e2e: $*" >&2
    exit 1
}

command -v weston >/dev/null && command -v weston-screenshooter >/dev/null ||
    fail "weston and weston-screenshooter are needed (scripts/install-deps installs weston)"

# A runtime directory of this run's own (mktemp makes it 0700, as Wayland
# requires), so runs side by side and as root never share a socket.
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=tavelo-e2e
export QT_QPA_PLATFORM=wayland
unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# The sheet is 464 x 618: a screen 1236 high takes it twice as large.
width=1280
height=1236
# --debug lets weston-screenshooter take the screen; no one's weston.ini
# is read; the desktop never idles into its lock screen.
weston --backend=headless-backend.so --use-pixman --width=$width --height=$height --debug --no-config \
    --idle-time=0 --socket="$WAYLAND_DISPLAY" --log="$work/weston.log" 2>"$work/weston.err" &
pids+=($!)

shots=$work/shots
mkdir "$shots"
# Takes a screenshot into $work/screen.png; false while the compositor
# cannot give one yet.
shoot() {
    rm -f "$shots"/*.png
    (cd "$shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
    local shot
    shot=$(ls "$shots"/*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] && mv "$shot" "$work/screen.png"
}
for _ in $(seq 100); do
    shoot && break
    sleep 0.2
done
shoot || fail "weston took no screenshot: $(tail -n 5 "$work/weston.log")"

# Waits until PICTURE shows on the screen (find_picture's further options
# follow); sets found to "X Y W H".
await_picture() {
    local picture=$1 deadline=$((SECONDS + 30))
    shift
    while ((SECONDS < deadline)); do
        if shoot && found=$("$find_picture" "$work/screen.png" "$picture" "$@"); then
            return 0
        fi
        sleep 0.2
    done
    found=
    return 1
}

keep_screen() {
    [ -z "${TAVELO_WAYLAND_SHOTS:-}" ] || cp "$work/screen.png" "$TAVELO_WAYLAND_SHOTS/$1.png"
}

stop() {
    kill "$1" 2>/dev/null || true
    timeout 30 tail --pid="$1" -f /dev/null || fail "tavelo did not end on SIGTERM"
}

# The window, in the title scene: its picture area is the canvas's top
# left, the whole sheet at least.
"$tavelo" snapshot "$work/title.png"
"$tavelo" 2>"$work/window.log" &
window=$!
pids+=("$window")
await_picture "$work/title.png" || {
    keep_screen window-failed
    fail "the window's picture is not the title snapshot: $(cat "$work/window.log")"
}
keep_screen window
read -r x y w h <<<"$found"
((w >= 464 && h >= 618)) || fail "only $w x $h of the title snapshot shows in the window at $x,$y"
echo "wayland_e2e: the window shows $w x $h of the title snapshot exactly, at $x,$y"
stop "$window"

# Full screen: the sheet twice as large, centred, black all around.
"$tavelo" snapshot "$work/sheet.png" --sheet --scale 2
"$tavelo" --fullscreen --scene 10 --cycle 8 2>"$work/fullscreen.log" &
fullscreen=$!
pids+=("$fullscreen")
await_picture "$work/sheet.png" --on-black || {
    keep_screen fullscreen-failed
    fail "full screen does not show the title sheet at twice its size on black: $(cat "$work/fullscreen.log")"
}
keep_screen fullscreen
expected="$(((width - 928) / 2)) 0 928 1236"
[ "$found" = "$expected" ] || fail "full screen shows the sheet at X Y W H = $found, expected $expected"
echo "wayland_e2e: full screen shows the title sheet at X Y W H = $found on black"
# After --cycle's 8 s scene 1 follows, moving: its sheet's corner, which
# no stroke crosses, stands where the title's stood.
"$tavelo" snapshot "$work/scene1.png" --scene 1 --sheet --scale 2
await_picture "$work/scene1.png" || {
    keep_screen fullscreen-next-failed
    fail "full screen did not move on to scene 1 after --cycle"
}
keep_screen fullscreen-next
[ "${found% * *}" = "${expected% * *}" ] || fail "full screen shows scene 1's sheet at X Y W H = $found"
stop "$fullscreen"
echo "wayland_e2e: full screen moved on to scene 1"
