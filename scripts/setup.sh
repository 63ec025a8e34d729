#!/usr/bin/env bash
# Installs the Debian packages that building and running the window need, if any is missing.
# Qt Charts' CMake files need Qt's OpenGL ones, which its package does not pull in. Extra
# package names given as arguments are installed with them (the test set-up passes its own).
set -euo pipefail
packages=(build-essential cmake ninja-build git pkg-config qt6-base-dev qt6-charts-dev
  qt6-l10n-tools qt6-translations-l10n
  libqt6opengl6-dev fonts-wine zlib1g-dev libavcodec-dev libavformat-dev libavutil-dev
  libswscale-dev libspng-dev "$@")
"$(dirname "$0")/install-packages.sh" "${packages[@]}"
