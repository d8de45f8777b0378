#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds.
# Usage: tools/setup.sh [build-dir [cmake-option...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-declarative-dev libqscintilla2-qt6-dev
          libgtest-dev libgmock-dev libbenchmark-dev libx11-dev qt6-qpa-plugins qt6-image-formats-plugins libtidy-dev
          tidy
          clang libclang-rt-14-dev
          qt6-webengine-dev libhunspell-dev hunspell-en-us
          dpkg-dev file man-db desktop-file-utils appstream)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}" >/dev/null
cmake --build "$build"
