#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer with the address and undefined-behaviour
# sanitizers) in build/fuzz and runs it from its seeds:
#   scripts/fuzz.sh              the channel message, one minute
#   scripts/fuzz.sh 600          the channel message, ten minutes
#   scripts/fuzz.sh ogg 300      the OGG loader, five minutes
#   scripts/fuzz.sh font 300     the font loader, five minutes
#   scripts/fuzz.sh scene 300    the scene file loader, from the game's scene files
#   scripts/fuzz.sh wav 300      the sound loader's WAV reader
#   scripts/fuzz.sh video 300    the video format (.ebv)
#   scripts/fuzz.sh mesh 300     the mesh format (.ebmesh)
#   scripts/fuzz.sh gltf 300     modelled meshes (.glb, .gltf) for the override folder
#   scripts/fuzz.sh picture 300  the PNG reader
#   scripts/fuzz.sh recording 300  input recordings (--record, --replay)
#   scripts/fuzz.sh settings 300   the desktop host's settings file (app/desktop-host.json)
#   scripts/fuzz.sh navbake 300  the baked navigation mesh, five minutes
#   scripts/fuzz.sh all 5        every target built, then each run five seconds (CI)
# New inputs go to build/fuzz/corpus-TARGET; the saved corpora (tests/game/ads/corpus, replayed
# by the game_ads tests), the game's scene files and the made seeds are only read. A failing
# input is written to build/fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
target=channel
if [[ $# -gt 0 && ! $1 =~ ^[0-9]+$ ]]; then
  target=$1
  shift
fi
seconds=${1:-60}

# The targets: name, binary, then the options and read-only corpora it runs with.
binary_of() {
  case $1 in
    channel) echo channel_message_fuzz ;;
    scene) echo scene_file_fuzz ;;
    ogg|wav|video|mesh|gltf|picture) echo "$1_decode_fuzz" ;;
    font) echo font_load_fuzz ;;
    recording) echo recording_read_fuzz ;;
    settings) echo settings_fuzz ;;
    navbake) echo nav_bake_fuzz ;;
    *) return 1 ;;
  esac
}
inputs_of() {
  case $1 in
    channel) echo "-max_len=65536 -dict=../../fuzz/channel.dict ../../tests/game/ads/corpus" ;;
    scene) echo "-max_len=65536 -dict=../../fuzz/scene.dict ../../content/scenes" ;;
    navbake) echo "-max_len=262144 seeds/navbake" ;;
    *) echo "-max_len=65536 seeds/$1" ;;
  esac
}
targets="channel scene ogg font wav video mesh gltf picture recording settings navbake"

command -v clang++ >/dev/null || { echo "fuzz: clang++ not found: install the Debian packages clang and libclang-rt-14-dev (scripts/setup.sh)" >&2; exit 1; }
if [[ $target != all ]] && ! binary_of "$target" >/dev/null; then
  echo "fuzz: no target '$target' (all, or one of: ${targets// /, })" >&2
  exit 2
fi
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null

run() {
  local name=$1 binary
  binary=$(binary_of "$name")
  mkdir -p "build/fuzz/corpus-$name"
  # shellcheck disable=SC2046  # the options are words
  (cd build/fuzz && "./$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
     "corpus-$name" $(inputs_of "$name"))
}

wanted=$target
[[ $target == all ]] && wanted=$targets
binaries="make_fuzz_seeds make_nav_bake_seed"
for name in $wanted; do binaries="$binaries $(binary_of "$name")"; done
# shellcheck disable=SC2086
cmake --build build/fuzz --target $binaries
(cd build/fuzz && ./make_fuzz_seeds seeds && mkdir -p seeds/navbake && ./make_nav_bake_seed seeds/navbake)
for name in $wanted; do
  echo "fuzz: $name for $seconds s"
  run "$name"
done
