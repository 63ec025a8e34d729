#!/usr/bin/env bash
# Installs what the window needs and, beside it, the tools only the tests use: the test and
# benchmark libraries, clang with its formatter, tidy and sanitizer runtimes for the fuzz
# targets, the validators of the desktop files, the arm64 cross compiler with qemu's user mode
# emulator (scripts/test-arm64.sh fetches the arm64 libraries itself), gnuplot and GNU parallel for the sweep program's
# pictures and its check across job slots, and for the browser tests emscripten, Chromium and npm
# (whose packages come from web/test/package-lock.json).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev \
  libgmock-dev libbenchmark-dev desktop-file-utils appstream gnuplot-nox parallel emscripten \
  chromium dpkg-dev g++-aarch64-linux-gnu qemu-user
# Node's own package manager, unless the Node installed brings one.
command -v npm >/dev/null || "$root/scripts/install-packages.sh" npm
