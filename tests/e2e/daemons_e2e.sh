#!/usr/bin/env bash
# Tavelo under the real screensaver programs, on a virtual X server of its
# own, as a user's session runs them: they run as an unprivileged user
# (xscreensaver refuses to run its hacks as root), with Tavelo copied where
# that user can run it.
#   xscreensaver: the daemon with a ~/.xscreensaver whose programs: line is
#     made from tavelo.xml; activated, Tavelo fills the daemon's window and
#     moves; deactivated, it ends and the screen shows no frame of it. Then
#     the settings program's preview command lines, as it builds them
#     (tavelo.xml's command, the saved settings, " --window-id 0x%X"), in a
#     window made here.
#   xsecurelock: XSECURELOCK_SAVER naming Tavelo; the lock screen moves with
#     Tavelo's picture, from one process (not one started again and again);
#     SIGTERM to the locker ends it all.
# With SHOTS set to a folder, the screens seen are kept there as PPM files.
# usage: daemons_e2e.sh TAVELO SCREEN_PROBE TAVELO_XML xscreensaver|xsecurelock
set -euo pipefail

tavelo_built=$1
probe=$2
xml=$3
daemon=$4
name="daemons_e2e ($daemon)"
shots=${SHOTS:-}
export QT_QPA_PLATFORM=xcb
unset XSCREENSAVER_WINDOW

# shellcheck source=tests/e2e/screen_lib.sh
source "$(dirname "$0")/screen_lib.sh"

work=$(mktemp -d)
chmod 755 "$work"
pids=()
# The locker's process-group placeholders outlive it: every process of the
# user on this run's display goes.
end_user_processes() {
    local p
    [ -n "${user:-}" ] && [ -n "${xvfb:-}" ] || return 0
    for p in $(pgrep -u "$user"); do
        [ "$(on_display "$p")" = "$DISPLAY" ] && kill "$p" 2>/dev/null
    done
    return 0
}
trap 'end_user_processes; kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# The user: as root, nobody, with a home of this run's own.
home=$work/home
mkdir -p "$home" "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
cp "$tavelo_built" "$work/bin/tavelo"
chmod 755 "$work/bin/tavelo"
as_user=(env)
if [ "$(id -u)" -eq 0 ]; then
    # A sanitizer build reads its suppressions as that user too.
    if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]+) ]]; then
        cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
        chmod 644 "$work/lsan.supp"
        LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}
    fi
    chown nobody:"$(id -gn nobody)" "$home" "$work/runtime"
    # setpriv runs the program in its own place: signals reach it.
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env)
fi
user=$(stat -c %U "$home")

# Waits, up to 10 s, for the Tavelo process of the user on this run's
# display; sets tavelo_pid.
wait_for_tavelo() {
    for _ in $(seq 100); do
        for p in $(pgrep -x tavelo -u "$user"); do
            if [ "$(on_display "$p")" = "$DISPLAY" ]; then
                tavelo_pid=$p
                return
            fi
        done
        sleep 0.1
    done
    fail "$1: no tavelo process"
}

# The environment variable NAME of process PID, or nothing.
environment_of() {
    { tr '\0' '\n' 2>/dev/null <"/proc/$1/environ" || true; } | sed -n "s/^$2=//p"
}

# The display of process PID, without the screen number that xscreensaver adds.
on_display() {
    local display
    display=$(environment_of "$1" DISPLAY)
    echo "${display%.0}"
}

# The signal masks of process PID, on one line, for a message.
signal_state() {
    grep -E '^(State|SigPnd|ShdPnd|SigBlk|SigIgn|SigCgt)' "/proc/$1/status" 2>/dev/null | tr '\t\n' '  '
}

# The root window of DISPLAY shows nothing but black.
expect_black_screen() {
    local measured
    measured=$("$probe" measure "$root" ${shots:+"$shots/$1.ppm"})
    [ "$(cut -d' ' -f3-6 <<<"$measured")" = "0 0 0 0" ] || fail "$1: the screen shows '$measured', not black"
    echo "$name: $1: the screen is black"
}

start_xvfb -screen 0 1024x768x24 -br
root=$("$probe" root)
as_user+=(HOME="$home" XDG_RUNTIME_DIR="$work/runtime" PATH="$work/bin:$PATH" DISPLAY="$DISPLAY")

case "$daemon" in
xscreensaver)
    command_args=$(sed -n 's/.*<command arg="\([^"]*\)".*/\1/p' "$xml")
    [ -n "$command_args" ] || fail "no <command arg=...> in $xml"
    cat >"$home/.xscreensaver" <<EOF
mode: one
selected: 0
timeout: 1:00:00
lock: False
fade: False
unfade: False
splash: False
dpmsEnabled: False
programs: "Tavelo" tavelo $command_args \\n
EOF
    [ "$(id -u)" -ne 0 ] || chown nobody "$home/.xscreensaver"
    "${as_user[@]}" xscreensaver -no-splash -verbose >"$work/xscreensaver.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        "${as_user[@]}" xscreensaver-command -time >/dev/null 2>&1 && break
        sleep 0.1
    done
    "${as_user[@]}" xscreensaver-command -activate >/dev/null ||
        fail "xscreensaver-command -activate failed: $(cat "$work/xscreensaver.log")"
    wait_for_tavelo "activated"
    window=$(environment_of "$tavelo_pid" XSCREENSAVER_WINDOW)
    [ -n "$window" ] || fail "the daemon set no XSCREENSAVER_WINDOW"
    echo "$name: the daemon runs '$(tr '\0' ' ' <"/proc/$tavelo_pid/cmdline")' in its window $window"
    check_animates "xscreensaver-window" "$window"
    check_animates "xscreensaver-screen" "$root"

    "${as_user[@]}" xscreensaver-command -deactivate >/dev/null
    timeout 10 tail --pid="$tavelo_pid" -f /dev/null ||
        fail "deactivated: tavelo did not end ($(signal_state "$tavelo_pid")); the daemon said: $(tail -n 20 "$work/xscreensaver.log")"
    sleep 0.5
    expect_black_screen "xscreensaver-deactivated"

    # The settings program's preview: the description's command, then with
    # settings saved, and its window id after them.
    make_window 400 300
    for settings in "" "--scene 3 --cycle 60"; do
        # shellcheck disable=SC2086 # the arguments are words, as the settings program splits them
        "$work/bin/tavelo" $command_args $settings --window-id "$(printf '0x%X' "$window")" &
        pid=$!
        pids+=("$pid")
        check_animates "preview${settings:+-scene3}" "$window"
        kill -TERM "$pid"
        expect_end "preview $settings" "$pid"
    done
    ;;
xsecurelock)
    "${as_user[@]}" XSECURELOCK_SAVER="$work/bin/tavelo" XSECURELOCK_NO_COMPOSITE=1 \
        xsecurelock >"$work/xsecurelock.log" 2>&1 &
    locker=$!
    pids+=("$locker")
    wait_for_tavelo "locked"
    echo "$name: the saver runner runs '$(tr '\0' ' ' <"/proc/$tavelo_pid/cmdline")'" \
        "with XSCREENSAVER_WINDOW=$(environment_of "$tavelo_pid" XSCREENSAVER_WINDOW)"
    check_animates "xsecurelock" "$root"
    # A saver that fails is started again: the same one must still run.
    kill -0 "$tavelo_pid" 2>/dev/null || fail "the saver ended: $(cat "$work/xsecurelock.log")"
    kill -TERM "$locker"
    timeout 10 tail --pid="$tavelo_pid" -f /dev/null || fail "unlocked: tavelo did not end"
    timeout 10 tail --pid="$locker" -f /dev/null || fail "xsecurelock did not end on SIGTERM"
    expect_black_screen "xsecurelock-ended"
    ;;
*)
    fail "unknown daemon '$daemon'"
    ;;
esac
echo "$name: Tavelo ran under $daemon and ended with it"
