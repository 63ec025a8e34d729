#!/usr/bin/env bash
# Configures and builds into the folder given (default build/); extra arguments go to CMake.
# A new build folder uses Ninja, or the generator named in ASTAR_GENERATOR ("Unix Makefiles",
# CMake's default); one configured before keeps its generator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
build_type=()
[[ " $* " == *CMAKE_BUILD_TYPE* ]] || build_type=(-DCMAKE_BUILD_TYPE=Release)
generator=()
if [ ! -f "$dir/CMakeCache.txt" ]; then
  if [ -n "${ASTAR_GENERATOR:-}" ]; then
    generator=(-G "$ASTAR_GENERATOR")
  elif command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
fi
cmake -S "$root" -B "$dir" "${generator[@]}" "${build_type[@]}" "$@"
cmake --build "$dir" -j"$(nproc)"
