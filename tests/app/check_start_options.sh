#!/bin/bash
# The editor answers --help, --version and a bad option without a display: no X, no Wayland,
# no platform plugin chosen.
set -u
prog=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prog" "$@" >"$out" 2>"$err"; }
expect() { # what, code, got
    if [ "$2" != "$3" ]; then echo "FAIL: $1: exit $3, expected $2"; cat "$err"; fail=1; fi
}

run --help; expect "--help" 0 $?
grep -q '^Usage: dustwork ' "$out" || { echo "FAIL: --help prints no usage"; fail=1; }
[ -s "$err" ] && { echo "FAIL: --help wrote to stderr"; fail=1; }

run --version; expect "--version" 0 $?
grep -qx 'Dustwork Version 1.0 beta 3' "$out" || { echo "FAIL: --version printed: $(cat "$out")"; fail=1; }

run --no-such-option; expect "unknown option" 2 $?
[ -s "$out" ] && { echo "FAIL: a bad option wrote to stdout"; fail=1; }
grep -q 'unknown option --no-such-option' "$err" || { echo "FAIL: no message on stderr"; fail=1; }
grep -q '^Usage: dustwork ' "$err" || { echo "FAIL: no usage on stderr"; fail=1; }
exit $fail
