#!/bin/sh
# The bot plays the same game in a window of any size as headless: the outcome lines of the two
# runs must be the same.   same-game-in-a-window.sh WITH_DISPLAY EXE ARGS...
with_display=$1; exe=$2; shift 2
headless=$("$exe" --headless "$@" 2>&1 | grep '^bot ')
windowed=$(sh "$with_display" "$exe" --size 320x240 "$@" 2>&1 | grep '^bot ')
echo "headless: $headless"
echo "windowed: $windowed"
[ -n "$headless" ] && [ "$headless" = "$windowed" ]
