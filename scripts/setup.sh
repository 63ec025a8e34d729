#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if any is missing.
# Qt Charts' CMake files need Qt's OpenGL ones, which its package does not pull in.
set -euo pipefail
packages=(build-essential cmake ninja-build git clang clang-format clang-tidy qt6-base-dev
  qt6-charts-dev libqt6opengl6-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-wine
  desktop-file-utils appstream pkg-config zlib1g-dev libavcodec-dev libavformat-dev libavutil-dev
  libswscale-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
