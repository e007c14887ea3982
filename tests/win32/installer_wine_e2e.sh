#!/usr/bin/env bash
# Installs Tavelo silently under Wine with TaveloSetup.exe /S and looks from
# outside: the program in Program Files, the screensaver in the 64-bit
# System32 (where Windows lists screensavers, and there it is the
# screensaver), the Start-menu entry and the uninstall entry with its
# values. Then uninstalls silently, as the entry's QuietUninstallString
# says, and expects the prefix's files as they were before, without the
# entry or the program's settings.
# usage: installer_wine_e2e.sh TAVELO_SETUP   (WINEPREFIX: a prefix made already)
set -euo pipefail

setup=$1

name=installer_wine_e2e
fail() {
    echo "$name: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

drive=$WINEPREFIX/drive_c
program="$drive/Program Files/Tavelo"
scr="$drive/windows/system32/tavelo.scr"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavelo.lnk"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavelo'
settings='HKCU\Software\アプリケーション ウィザードで生成されたローカル アプリケーション\Tavelo'

# The prefix's files, but for the temporary folders, where the uninstaller
# runs from a copy of itself that Windows removes at its next start.
files() {
    (cd "$drive" && find . -path './users/*/Temp' -prune -o -print | sort)
}
value() {
    wine reg query "$entry" /v "$1" /reg:64 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_SZ *//p"
}

[ -e "$program" ] && fail "Tavelo is installed in the prefix already"
files >"$work/before"
wine reg add "$settings\\Screensaver" /v Scene /t REG_DWORD /d 3 /f >/dev/null 2>&1 ||
    fail "cannot store a setting"

wine "$setup" /S || fail "TaveloSetup.exe /S: status $?"
for file in "$program/tavelo.exe" "$program/uninstall.exe" "$scr" "$shortcut"; do
    [ -f "$file" ] || fail "not installed: ${file#"$drive/"}"
done
cmp -s "$program/tavelo.exe" "$scr" || fail "tavelo.scr is not the program under a second name"
status=0
wine 'C:\windows\system32\tavelo.scr' /x >"$work/scr.log" 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q "^tavelo.scr: unknown argument '/x'" "$work/scr.log" ||
    fail "the installed tavelo.scr is not the screensaver: status $status, $(cat "$work/scr.log")"

expect_value() {
    [ "$(value "$1")" = "$2" ] || fail "uninstall entry $1: '$(value "$1")', expected '$2'"
}
expect_value DisplayName Tavelo
expect_value DisplayVersion 1.0.0.1
expect_value Publisher "Tavelo Project"
expect_value UninstallString '"C:\Program Files\Tavelo\uninstall.exe"'
expect_value QuietUninstallString '"C:\Program Files\Tavelo\uninstall.exe" /S'
expect_value DisplayIcon 'C:\Program Files\Tavelo\tavelo.ico'
echo "$name: installed: program, screensaver, shortcut, uninstall entry"

# The uninstaller runs from a copy of itself and returns at once.
quiet=$(value QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
wine "$uninstaller" "${quiet##*\" }" || fail "$quiet: status $?"
for _ in $(seq 150); do
    [ -e "$program" ] || [ -e "$scr" ] || [ -e "$shortcut" ] || break
    sleep 0.2
done
files >"$work/after"
diff "$work/before" "$work/after" >"$work/diff" || fail "files left or lost by the uninstall: $(cat "$work/diff")"
wine reg query "$entry" /reg:64 >/dev/null 2>&1 && fail "the uninstall entry is still there"
wine reg query "$settings" >/dev/null 2>&1 && fail "the settings are still there"
echo "installer_wine_e2e: ok"
