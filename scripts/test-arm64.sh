#!/usr/bin/env bash
# Builds the game for 64-bit ARM (the phones' CPU) with Debian's cross toolchain and runs the
# test suite on that build under qemu-user. Installs what is missing first: the packages of
# scripts/packages.txt, then the cross toolchain, qemu-user and the arm64 variants of the
# libraries (Debian multiarch). Works as root or as a user with sudo.
#   scripts/test-arm64.sh            build/arm64, every test but the JVM ones
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "test-arm64: need root or sudo to install the arm64 packages" >&2; exit 1; }
  sudo=sudo
fi
# The libraries the build links, as arm64 packages; tools and fonts stay the host's.
mapfile -t libs < <(grep -vE '^\s*(#|$)' scripts/packages.txt | grep -E -- '-dev$' | grep -v '^libclang-rt')
wanted=(crossbuild-essential-arm64 qemu-user)
for lib in "${libs[@]}"; do wanted+=("$lib:arm64"); done
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "test-arm64: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
  fi
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64
