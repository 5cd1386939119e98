#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer with the address and undefined-behaviour
# sanitizers) in build/fuzz and runs it from its seeds:
#   scripts/fuzz.sh              the channel message, one minute
#   scripts/fuzz.sh 600          the channel message, ten minutes
#   scripts/fuzz.sh ogg 300      the OGG loader, five minutes
#   scripts/fuzz.sh font 300     the font loader, five minutes
#   scripts/fuzz.sh navbake 300  the baked navigation mesh, five minutes
# New inputs go to build/fuzz/corpus-TARGET; the saved corpus (tests/game/ads/corpus, replayed
# by the game_ads tests) and the made seeds are only read. A failing input is written to
# build/fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
target=channel
if [[ $# -gt 0 && ! $1 =~ ^[0-9]+$ ]]; then
  target=$1
  shift
fi
seconds=${1:-60}
command -v clang++ >/dev/null || { echo "fuzz: clang++ not found: install the Debian packages clang and libclang-rt-14-dev (scripts/setup.sh)" >&2; exit 1; }
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
case $target in
  channel)
    cmake --build build/fuzz --target channel_message_fuzz
    mkdir -p build/fuzz/corpus
    cd build/fuzz
    exec ./channel_message_fuzz -max_total_time="$seconds" -max_len=65536 -dict=../../fuzz/channel.dict \
      -print_final_stats=1 corpus ../../tests/game/ads/corpus ;;
  ogg|font)
    binary=$([[ $target == ogg ]] && echo ogg_decode_fuzz || echo font_load_fuzz)
    cmake --build build/fuzz --target "$binary" make_fuzz_seeds
    cd build/fuzz
    mkdir -p seeds-ogg seeds-font "corpus-$target"
    ./make_fuzz_seeds seeds-ogg seeds-font
    exec "./$binary" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
      "corpus-$target" "seeds-$target" ;;
  navbake)
    cmake --build build/fuzz --target nav_bake_fuzz make_nav_bake_seed
    cd build/fuzz
    mkdir -p seeds-navbake corpus-navbake
    ./make_nav_bake_seed seeds-navbake
    exec ./nav_bake_fuzz -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=2048 -print_final_stats=1 \
      corpus-navbake seeds-navbake ;;
  *)
    echo "fuzz: no target '$target' (channel, ogg, font or navbake)" >&2
    exit 2 ;;
esac
