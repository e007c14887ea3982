# shellcheck shell=bash
# Helpers of the screen-mode tests, sourced by them: they need $probe (the
# screen_probe program) and $name (the test's name, for messages).

fail() {
    echo "$name: $*" >&2
    exit 1
}

# An X server of the caller's own on a free display, its number written by
# Xvfb once it accepts clients (two servers starting at the same moment may
# reach for one number, and the loser is started again). Sets DISPLAY and
# xvfb; WORK is the caller's folder; the arguments are the server's.
start_xvfb() {
    for _ in 1 2 3; do
        Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$work/display" 2>"$work/xvfb.log" &
        xvfb=$!
        pids+=("$xvfb")
        for _ in $(seq 300); do
            [ -s "$work/display" ] && break
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.1
        done
        [ -s "$work/display" ] && break
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
}

# Wine's session learns the screen's size once, from the X server it first
# sees, and keeps it while its server runs: a session of the caller's own on
# DISPLAY, so that Wine's screen and work area are this server's. Kept
# running for the tests after the caller's, which start their own again.
start_wine_session() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wineserver -p >/dev/null 2>&1 </dev/null || fail "cannot start Wine's server"
}

# Starts a window of WIDTH x HEIGHT, at X Y when given, that lives until its
# holder is killed; sets window and holder.
make_window() {
    local idfile
    idfile=$(mktemp)
    "$probe" window "$@" >"$idfile" &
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

# Waits, up to 10 s, until WINDOW shows the picture: its box of pixels that
# are not black is the expected one, within 2 pixels (the sheet's own
# outermost pixels are dark). Sets measured.
check_fill() {
    local what=$1 target=$2 expected
    for _ in $(seq 100); do
        # A server busy with a huge picture may not answer at all.
        measured=$(timeout 10 "$probe" measure "$target") || fail "$what: the X server did not answer in 10 s"
        read -r w h _ <<<"$measured"
        expected=$(expected_box "$w" "$h")
        fits "$measured" "$expected" && break
        sleep 0.1
    done
    fits "$measured" "$expected" || fail "$what: box 'W H X Y W H' = '$(cut -d' ' -f1-6 <<<"$measured")', expected '$expected'"
    echo "$name: $what: $(cut -d' ' -f1-6 <<<"$measured") (expected $expected)"
}

fits() {
    local m e d
    read -r -a m <<<"$1"
    read -r -a e <<<"$2"
    for i in 2 3 4 5; do
        d=$((m[i] - e[i]))
        ((d >= -2 && d <= 2)) || return 1
    done
}

# Waits, up to 10 s, until WINDOW's pixels are other than those of the hash
# BEFORE (from measure): a program that follows another has drawn.
wait_change() {
    for _ in $(seq 100); do
        [ "$("$probe" measure "$1" | cut -d' ' -f7)" != "$2" ] && return
        sleep 0.1
    done
    fail "the picture in $1 did not change"
}

# Tavelo's moving picture in WINDOW: the sheet's box (check_fill), many
# colours, and other pixels within 10 s (a second on a quiet machine; a
# loaded one may hold a slow scene's next frame back). With SHOTS set, the
# two pictures are kept there as WHAT-1.ppm and WHAT-2.ppm.
check_animates() {
    local what=$1 target=$2 first second
    check_fill "$what" "$target"
    first=$("$probe" measure "$target" ${shots:+"$shots/$what-1.ppm"})
    read -r -a a <<<"$first"
    ((a[7] >= 50)) || fail "$what: only ${a[7]} colours, not Tavelo's picture"
    for _ in $(seq 20); do
        sleep 0.5
        second=$("$probe" measure "$target" ${shots:+"$shots/$what-2.ppm"})
        read -r -a b <<<"$second"
        [ "${a[6]}" != "${b[6]}" ] && break
    done
    [ "${a[6]}" != "${b[6]}" ] || fail "$what: the picture did not change in 10 s"
    echo "$name: $what: ${a[7]} colours, moving"
}

# Waits for the program to end and expects status 0.
expect_end() {
    local what=$1 pid=$2 status=0
    timeout 10 tail --pid="$pid" -f /dev/null || fail "$what: the program did not end"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$what: exit status $status, expected 0"
}
