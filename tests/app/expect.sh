#!/bin/sh
# Runs a command and checks its exit status and its output (standard output and error):
#   expect.sh STATUS PATTERN [ABSENT] -- command...
# PATTERN must match (grep -E) and ABSENT, when given and not "-", must not.
status=$1; pattern=$2; shift 2
absent="-"
if [ "$1" != "--" ]; then absent=$1; shift; fi
shift
out=$("$@" 2>&1)
code=$?
printf '%s\n' "$out"
if [ "$code" -ne "$status" ]; then echo "expect.sh: exit status $code, not $status" >&2; exit 1; fi
if ! printf '%s\n' "$out" | grep -Eq -- "$pattern"; then echo "expect.sh: no line matches '$pattern'" >&2; exit 1; fi
if [ "$absent" != "-" ] && printf '%s\n' "$out" | grep -Eq -- "$absent"; then echo "expect.sh: a line matches '$absent'" >&2; exit 1; fi
exit 0
