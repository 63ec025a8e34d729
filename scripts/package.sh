#!/usr/bin/env bash
# Builds the Debian package into build-package/ (tests and benchmarks left out) and prints its
# path. Install it with: sudo apt-get install ./build-package/astar-graph_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-package
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$dir" -DASTAR_BUILD_TESTS=OFF -DASTAR_BUILD_BENCH=OFF
rm -f "$dir"/astar-graph_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/astar-graph_*.deb
