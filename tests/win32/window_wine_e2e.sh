#!/usr/bin/env bash
# Starts tavelo.exe under Wine on a virtual X server of its own and looks at
# it from outside: the frame at (0, 0) with an outer size of 477 x 669, a
# still title picture, a scene chosen from the View menu by its keys that
# then moves, File Save onto an existing file asking first (No keeps the
# file, Yes replaces it) and listing it first among the recent files in the
# registry, the about box from its template coming and going
# with its OK button, printing without a printer giving the framework's
# message, the print preview showing the frame pixel for pixel and its
# print button printing, and File > Exit ending the program with status 0;
# then at 192 dpi, the frame twice as large with each pixel a crisp block.
# Wine draws the frame's caption and borders itself (its "Managed" setting
# off), so the X window is the whole outer frame.
# usage: window_wine_e2e.sh TAVELO_EXE   (WINEPREFIX: a prefix made already)
set -euo pipefail

tavelo=$1

name=window_wine_e2e
# shellcheck source=../e2e/screen_lib.sh
source "$(dirname "$0")/../e2e/screen_lib.sh"

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# Large enough for the frame at 192 dpi.
start_xvfb -screen 0 2048x1536x24

# The print preview sizes itself to the work area: this screen's.
start_wine_session
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
    fail "cannot set up the Wine prefix"
# Windows' own 96 dpi first.
desktop='HKCU\Control Panel\Desktop'
wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true

# Starts tavelo.exe and waits for its frame at (0, 0) with the outer size
# GEOMETRY; sets tavelo_pid and window.
start_tavelo() {
    wine "$tavelo" >"$work/tavelo.log" 2>&1 &
    tavelo_pid=$!
    pids+=("$tavelo_pid")
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name ' - Tavelo$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        kill -0 "$tavelo_pid" 2>/dev/null || fail "tavelo.exe ended at start: $(cat "$work/tavelo.log")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no main window"
    # The program shows its frame first and then moves it into place.
    for _ in $(seq 50); do
        [ "$(geometry)" = "0,0 $1" ] && break
        sleep 0.1
    done
    [ "$(geometry)" = "0,0 $1" ] || fail "frame at $(geometry), expected 0,0 $1"
}
geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y " " w "x" h}'
}

# File > Exit by its keys ends the program with status 0.
exit_tavelo() {
    xdotool key alt+f
    sleep 0.5
    xdotool key x
    for _ in $(seq 100); do
        kill -0 "$tavelo_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$tavelo_pid" 2>/dev/null && fail "File > Exit left the program running"
    status=0
    wait "$tavelo_pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after File > Exit"
}

start_tavelo 477x669

# Two looks a second apart tell a moving picture from a still one.
moves() {
    xwd -id "$window" -silent >"$work/first.xwd"
    sleep 1
    xwd -id "$window" -silent >"$work/second.xwd"
    ! cmp -s "$work/first.xwd" "$work/second.xwd"
}
# The first paint may still be on its way under load: a still title shows
# two equal looks within a few tries.
still=
for _ in 1 2 3 4 5; do
    moves || { still=yes; break; }
done
[ -n "$still" ] || fail "the title picture moves before a scene is chosen"

# Keys go to the window under the pointer. View menu, past the title item
# to scene 1.
xdotool mousemove 240 300
xdotool key alt+v
sleep 0.5
xdotool key Down Return
sleep 0.5
moves || fail "scene 1 does not move after it is chosen from the View menu"

# Ctrl+S: the save dialog, the name typed into it, and the framework's own
# question (a message box captioned with the application's title) since
# the file is there.
windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l; }
question() { xdotool search --onlyvisible --name '^Tavelo$' 2>/dev/null | head -n 1; }
printf old >"$work/old.tav"
save_answering() {
    xdotool key ctrl+s
    for _ in $(seq 50); do
        [ "$(windows)" -ge 2 ] && break
        sleep 0.1
    done
    [ "$(windows)" -ge 2 ] || fail "Ctrl+S shows no save dialog"
    sleep 0.5
    xdotool type --delay 10 "$(winepath -w "$work/old.tav")"
    xdotool key Return
    for _ in $(seq 50); do
        [ -n "$(question)" ] && break
        sleep 0.1
    done
    [ -n "$(question)" ] || fail "saving onto an existing file asks nothing"
    xdotool key "$1"
    for _ in $(seq 50); do
        [ -z "$(question)" ] && break
        sleep 0.1
    done
    sleep 0.5
}
save_answering n
[ "$(cat "$work/old.tav")" = old ] || fail "answering No changed the file"
save_answering y
[ "$(cat "$work/old.tav")" != old ] || fail "answering Yes left the file as it was"
[ -n "$(xdotool search --onlyvisible --name '^old\.tav - Tavelo$' 2>/dev/null)" ] ||
    fail "the caption does not name the saved file"

# The framework's settings in the registry: the saved file heads the
# recent-file list at once, as the program never reaches the framework's
# ending. reg takes the key's Japanese from a UTF-8 command line.
key='HKCU\Software\アプリケーション ウィザードで生成されたローカル アプリケーション\Tavelo\Recent File List'
recent=$(LC_ALL=C.UTF-8 wine reg query "$key" /v File1 2>/dev/null | tr -d '\r' | sed -n 's/^ *File1 *REG_SZ *//p')
[ "$recent" = "$(winepath -w "$work/old.tav")" ] ||
    fail "the recent-file list's File1 is '$recent', not the saved file"

# Help > About, then Return for its default button.
about() { xdotool search --onlyvisible --name '^バージョン情報 Tavelo$' 2>/dev/null | head -n 1; }
xdotool key alt+h
sleep 0.5
xdotool key Return
for _ in $(seq 50); do
    [ -n "$(about)" ] && break
    sleep 0.1
done
[ -n "$(about)" ] || fail "Help > About shows no about box"
xdotool key Return
for _ in $(seq 50); do
    [ -z "$(about)" ] && break
    sleep 0.1
done
[ -z "$(about)" ] || fail "the about box stays after its OK button"

# Printing with no printer, as in this prefix: Ctrl+P and File > Printer
# Setup give the framework's message (captioned with the application's
# title), and Return closes it.
message_after() {
    xdotool key "$@"
    for _ in $(seq 50); do
        [ -n "$(question)" ] && break
        sleep 0.1
    done
    [ -n "$(question)" ] || fail "$* shows no message where there is no printer"
    xdotool key Return
    for _ in $(seq 50); do
        [ -z "$(question)" ] && break
        sleep 0.1
    done
    [ -z "$(question)" ] || fail "the message stays after its OK button"
}
message_after ctrl+p
message_after --delay 500 alt+f r

# File > Print Preview: a window of its own showing the frame on the page,
# pixel for pixel (the screen has room for the page at its size): a row of
# the view is found in the preview, and a square of the view from there on
# is the same in both.
preview() { xdotool search --onlyvisible --name '^印刷のプレビュー$' 2>/dev/null | head -n 1; }
# The still title again (View, its first item), so that the frame stays as
# it is; the screen as a whole, as the preview opens over the frame.
xdotool key alt+v
sleep 0.5
xdotool key Return
for _ in $(seq 20); do
    xwd -root -silent >"$work/view.xwd"
    sleep 0.5
    xwd -root -silent >"$work/again.xwd"
    cmp -s "$work/view.xwd" "$work/again.xwd" && break
done
xdotool key alt+f
sleep 0.5
xdotool key v
for _ in $(seq 50); do
    [ -n "$(preview)" ] && break
    sleep 0.1
done
[ -n "$(preview)" ] || fail "File > Print Preview shows no preview"
rgb() { ffmpeg -loglevel error -i "$1" -f rawvideo -pix_fmt rgb24 -; }
rgb "$work/view.xwd" >"$work/view.rgb"
screen_width=2048
row=$(od -An -v -tx1 -j $(((300 * screen_width + 100) * 3)) -N 900 "$work/view.rgb" | tr -d ' \n' | sed 's/../\\x&/g')
# The page may take a moment to be drawn on a loaded machine.
at=
for _ in $(seq 40); do
    xwd -root -silent >"$work/preview.xwd"
    rgb "$work/preview.xwd" >"$work/preview.rgb"
    at=$(LC_ALL=C grep -obUaP "$row" "$work/preview.rgb" | head -n 1 | cut -d: -f1) || true
    [ -n "$at" ] && break
    sleep 0.25
done
[ -n "$at" ] || fail "the preview does not show the frame's pixels as they are"
x=$((at / 3 % screen_width))
y=$((at / 3 / screen_width))
square() { ffmpeg -loglevel error -i "$1" -vf "crop=300:300:$2:$3" -f rawvideo -pix_fmt rgb24 - | md5sum; }
[ "$(square "$work/view.xwd" 100 300)" = "$(square "$work/preview.xwd" "$x" "$y")" ] ||
    fail "the preview's page differs from the frame"
# Its print button (the default one) closes it and prints as the menu does:
# the same message.
message_after Return
[ -z "$(preview)" ] || fail "the preview stays after its print button"

exit_tavelo

# At 192 dots per inch, twice Windows' 96, the program (aware of each
# monitor's density) doubles its frame and shows every pixel of the view as
# a crisp 2 x 2 block. Blocks lie at even or odd offsets, as the frame's
# borders fall: halving and doubling a piece of the view with nearest pixels
# gives it back unchanged at one of the four.
wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 || fail "cannot set 192 dpi"
trap 'wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1; kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
start_tavelo 954x1338
sleep 1
xwd -id "$window" -silent >"$work/dpi.xwd"
pixels() { ffmpeg -loglevel error -i "$work/dpi.xwd" -vf "$1" -f rawvideo -pix_fmt rgb24 - | md5sum; }
crisp=
for dx in 0 1; do
    for dy in 0 1; do
        piece="crop=800:1000:$((40 + dx)):$((200 + dy))"
        [ "$(pixels "$piece")" = "$(pixels "$piece,scale=400:500:flags=neighbor,scale=800:1000:flags=neighbor")" ] &&
            crisp=yes
    done
done
[ -n "$crisp" ] || fail "at 192 dpi the view's pixels are not crisp 2 x 2 blocks"
exit_tavelo
echo "window_wine_e2e: ok"
