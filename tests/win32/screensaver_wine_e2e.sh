#!/usr/bin/env bash
# Starts tavelo.scr under Wine on a virtual X server of its own, as Windows
# starts a screensaver (Wine has no idle launcher of its own), and looks at
# it from outside. /s: the sheet at its aspect, centred on black, smoothly
# scaled to fill the screen's height, moving; a key, a click and the mouse
# moved end it with status 0, a jitter of a pixel or two does not; the
# settings in the registry choose the scene and the cycle; the settings
# dialog (/c, or no argument) keeps them there. /p HWND: a child in a window
# of the test's own, of its size, following it and ending when it is
# destroyed. Wine shows nothing that a window draws into another process's
# window, so the preview's pixels cannot be seen here; its size and its end
# can.
# usage: screensaver_wine_e2e.sh TAVELO_SCR WINE_PROBE   (WINEPREFIX: a prefix made already)
# With SHOTS set, the screenshots are kept there as PNG files.
set -euo pipefail

scr=$1
probe_exe=$2

name=screensaver_wine_e2e
# shellcheck source=../e2e/screen_lib.sh
source "$(dirname "$0")/../e2e/screen_lib.sh"

work=$(mktemp -d)
pids=()
trap 'exec 7>&- 2>/dev/null; kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

start_xvfb -screen 0 1024x768x24
# /s covers the screen Wine knows: this one.
start_wine_session

wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
    fail "cannot set up the Wine prefix"
settings='HKCU\Software\アプリケーション ウィザードで生成されたローカル アプリケーション\Tavelo\Screensaver'
store() {
    wine reg add "$settings" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null 2>&1 || fail "cannot store $1"
}

# The whole screen, measured: "W H X Y BOX_W BOX_H HASH COLOURS".
measure() {
    xwd -root -silent >"$work/shot.xwd"
    wine "$probe_exe" measure "$work/shot.xwd" ${SHOTS:+"$SHOTS/$1-$(date +%H%M%S%N).png"} | tr -d '\r'
}

start_saver() {
    xdotool mousemove 512 384
    wine "$scr" "$@" >"$work/saver.log" 2>&1 &
    saver=$!
    pids+=("$saver")
}

# The sheet fills the screen's height, centred, and moves.
expect_picture() {
    local what=$1 expected first second
    expected=$(expected_box 1024 768)
    for _ in $(seq 100); do
        first=$(measure "$what")
        fits "$first" "$expected" && break
        kill -0 "$saver" 2>/dev/null || fail "$what: tavelo.scr ended: $(cat "$work/saver.log")"
        sleep 0.2
    done
    fits "$first" "$expected" || fail "$what: box 'W H X Y W H' = '$(cut -d' ' -f1-6 <<<"$first")', expected '$expected'"
    echo "$name: $what: $(cut -d' ' -f1-6 <<<"$first") (expected $expected)"
    read -r -a a <<<"$first"
    ((a[7] >= 50)) || fail "$what: only ${a[7]} colours, not Tavelo's picture"
    colours=${a[7]}
}

moves_within() {
    local before now
    before=$(measure "$1" | cut -d' ' -f7)
    for _ in $(seq "$2"); do
        sleep 0.5
        now=$(measure "$1" | cut -d' ' -f7)
        [ "$now" != "$before" ] && return 0
    done
    return 1
}

# Each way of ending it: the program ends with status 0, the screen black.
for ending in key click move; do
    start_saver /s
    expect_picture "/s ($ending)"
    # 768 / 618 is no whole factor: the scale is smooth, with many more
    # colours than the sheet's own few dozen.
    ((colours >= 1000)) || fail "/s: $colours colours, the scale is not smooth"
    moves_within "/s ($ending)" 4 || fail "/s: the picture does not move"
    case $ending in
    key) xdotool key space ;;
    click) xdotool click 1 ;;
    move)
        xdotool mousemove 514 385
        sleep 1
        kill -0 "$saver" 2>/dev/null || fail "/s ended on a jitter of two pixels"
        xdotool mousemove 600 450
        ;;
    esac
    expect_end "/s: $ending" "$saver"
    echo "$name: /s ends on a $ending"
done

# The settings: the title, which stands still, and no cycle; then the title
# cycling every second, which moves on to scene 1.
store Scene 10
store CycleSeconds 0
start_saver -S
expect_picture "/s title"
moves_within "/s title" 4 && fail "/s: the title moves, the stored scene was not read"
xdotool key Escape
expect_end "/s title" "$saver"
store CycleSeconds 1
start_saver /S
expect_picture "/s title cycling"
moves_within "/s title cycling" 8 || fail "/s: the title stays, the stored cycle was not read"
xdotool key Escape
expect_end "/s title cycling" "$saver"
echo "$name: /s starts in the stored scene and cycles as stored"

# The preview, in a window of the test's own that it resizes and destroys.
mkfifo "$work/commands"
wine "$probe_exe" window 100 100 152 112 <"$work/commands" >"$work/probe.out" 2>&1 &
pids+=($!)
exec 7>"$work/commands"
for _ in $(seq 100); do
    [ -s "$work/probe.out" ] && break
    sleep 0.1
done
host=$(head -n 1 "$work/probe.out" | tr -d '\r')
[ -n "$host" ] || fail "no window from wine_probe"
child_is() {
    local lines
    for _ in $(seq 50); do
        lines=$(wc -l <"$work/probe.out")
        echo child >&7
        for _ in $(seq 20); do
            [ "$(wc -l <"$work/probe.out")" -gt "$lines" ] && break
            sleep 0.05
        done
        [ "$(tail -n 1 "$work/probe.out" | tr -d '\r')" = "$1" ] && return 0
        sleep 0.2
    done
    fail "$2: the preview's window is '$(tail -n 1 "$work/probe.out" | tr -d '\r')', expected '$1'"
}
start_saver /p "$host"
child_is "152 112" "/p $host"
echo size 300 200 >&7
child_is "300 200" "/p after the host's resize"
echo destroy >&7
expect_end "/p: the host destroyed" "$saver"
echo "$name: /p puts a child of its host's size in it, follows its size and ends with it"

start_saver /p:"$host"
timeout 10 tail --pid="$saver" -f /dev/null || fail "/p with a window that is gone: the program did not end"
status=0
wait "$saver" || status=$?
[ "$status" -eq 2 ] || fail "/p with a window that is gone: status $status, expected 2"
echo quit >&7

# The settings dialog: the last scene of the list and 45 seconds, kept;
# then a number out of range, which keeps the dialog open, and Escape,
# which keeps nothing.
stored() {
    wine reg query "$settings" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_DWORD *//p"
}
dialog() { xdotool search --onlyvisible --name '^Tavelo スクリーン セーバーの設定$' 2>/dev/null | head -n 1; }
open_settings() {
    start_saver "$@"
    for _ in $(seq 100); do
        [ -n "$(dialog)" ] && break
        sleep 0.1
    done
    [ -n "$(dialog)" ] || fail "$*: no settings dialog"
    sleep 0.5
}
open_settings /c
xdotool key End Tab
xdotool type 45
xdotool key Return
expect_end "/c: OK" "$saver"
[ "$(stored Scene)" = 0x7 ] && [ "$(stored CycleSeconds)" = 0x2d ] ||
    fail "/c: stored Scene '$(stored Scene)' CycleSeconds '$(stored CycleSeconds)', expected 0x7 0x2d"
open_settings
xdotool key Home Tab
xdotool type 99999
xdotool key Return
sleep 1
[ -n "$(dialog)" ] || fail "the settings dialog took 99999 seconds"
xdotool key Escape
expect_end "settings: Escape" "$saver"
[ "$(stored Scene)" = 0x7 ] && [ "$(stored CycleSeconds)" = 0x2d ] ||
    fail "Escape changed the settings: Scene '$(stored Scene)' CycleSeconds '$(stored CycleSeconds)'"
echo "$name: the settings dialog keeps the scene and the cycle"

wine "$scr" /x >"$work/saver.log" 2>&1 && fail "/x: status 0"
grep -q "unknown argument '/x'" "$work/saver.log" || fail "/x: $(cat "$work/saver.log")"
echo "screensaver_wine_e2e: ok"
