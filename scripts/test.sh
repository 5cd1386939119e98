#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh          normal build
#   scripts/test.sh asan     address and undefined-behaviour sanitizer build
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
scripts/setup.sh
scripts/build.sh "$preset"
ctest --preset "$preset"
