#!/usr/bin/env bash
# Builds the channel-message fuzz target with clang (libFuzzer with the address and
# undefined-behaviour sanitizers) in build/fuzz and runs it from the saved corpus.
#   scripts/fuzz.sh          one minute
#   scripts/fuzz.sh 600      ten minutes
# New inputs go to build/fuzz/corpus; the saved corpus (tests/game/ads/corpus, replayed by the
# game_ads tests) is only read. A failing input is written to build/fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
command -v clang++ >/dev/null || { echo "fuzz: clang++ not found: install the Debian packages clang and libclang-rt-14-dev (scripts/setup.sh)" >&2; exit 1; }
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz --target channel_message_fuzz
mkdir -p build/fuzz/corpus
cd build/fuzz
exec ./channel_message_fuzz -max_total_time="$seconds" -max_len=65536 -dict=../../fuzz/channel.dict \
  -print_final_stats=1 corpus ../../tests/game/ads/corpus
