#!/usr/bin/env bash
# Configures and builds into the folder given (default build/); extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
build_type=()
[[ " $* " == *CMAKE_BUILD_TYPE* ]] || build_type=(-DCMAKE_BUILD_TYPE=Release)
cmake -S "$root" -B "$dir" "${build_type[@]}" "$@"
cmake --build "$dir" -j"$(nproc)"
