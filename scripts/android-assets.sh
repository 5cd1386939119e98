#!/usr/bin/env bash
# Packs the game's content for the phone: builds the desktop game (which makes the sounds,
# pictures, figures, the video and the baked navigation meshes), then gathers them with the
# scene files and the two fonts into one folder for the APK's assets, with the list files.txt
# that the game unpacks by (docs/android.md).
#   scripts/android-assets.sh [OUT]      OUT defaults to build/android-assets
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/android-assets}"
scripts/setup.sh
scripts/build.sh default

content="$out/content"
rm -rf "$content"
mkdir -p "$content/navmesh" "$content/fonts"
cp -r build/default/content/sounds build/default/content/textures build/default/content/meshes "$content/"
cp build/default/content/navmesh/*.nav "$content/navmesh/"
cp -r content/scenes "$content/scenes"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf "$content/fonts/"
(cd "$content" && find . -type f ! -name files.txt | sed 's|^\./||' | LC_ALL=C sort > files.txt)
echo "$(wc -l < "$content/files.txt") files in $content"
