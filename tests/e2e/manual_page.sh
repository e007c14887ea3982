#!/usr/bin/env bash
# The manual page made at build time: its NAME line names the command as it
# is typed, lower case, and a SYNOPSIS shows the ways to call it.
# usage: manual_page.sh TAVELO.1
set -euo pipefail
page=$1
fail() {
    echo "manual_page: $*" >&2
    exit 1
}
name=$(sed -n '/^\.SH NAME$/{n;p}' "$page")
[[ $name == 'tavelo \- '* ]] || fail "NAME line is '$name', not 'tavelo \\- ...'"
synopsis=$(sed -n '/^\.SH SYNOPSIS$/,/^\.SH /p' "$page")
for call in '^\.B tavelo$' '^\.B tavelo snapshot$' '^\.B tavelo export$' 'fullscreen' 'window\\-id' 'root'; do
    grep -q -e "$call" <<<"$synopsis" || fail "SYNOPSIS has no '$call'"
done
echo "manual_page: $name"
