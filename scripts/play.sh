#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to eightbooks
# (for example --headless --frames 600 on a machine without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
exec build/default/app/eightbooks "$@"
