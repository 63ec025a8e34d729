#!/usr/bin/env bash
# Installs what the window needs and, beside it, the tools only the tests use: the test and
# benchmark libraries, clang with its formatter, tidy and sanitizer runtimes for the fuzz
# targets, the validators of the desktop files, and gnuplot and GNU parallel for the sweep
# program's pictures and its check across job slots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev \
  libgmock-dev libbenchmark-dev desktop-file-utils appstream gnuplot-nox parallel
