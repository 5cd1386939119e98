#!/usr/bin/env bash
# Installs what is missing, builds what playing needs (the game and its content, not the tests
# or the benchmarks) and starts the game in a window. Extra arguments go to eightbooks.
set -euo pipefail
cd "$(dirname "$0")/.."

# Said before anything is built: the game is played in a window, and without a display there is
# none to open. (xvfb-run gives a window nobody sees: that is for screenshots, not for playing.)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<'TEXT'
play: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game has
no window to open. To play, run scripts/play.sh on a machine with a screen, or in a remote
desktop session on this one (a VNC or RDP desktop, or ssh -X from a machine with a display).
To only check that the game builds and runs here: scripts/test.sh
TEXT
  exit 1
fi

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target eightbooks content navmesh
exec build/default/app/eightbooks "$@"
