#!/usr/bin/env bash
# Sets up, builds and starts the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DASTAR_BUILD_TESTS=OFF -DASTAR_BUILD_BENCH=OFF
exec "$root/build/astar-graph" "$@"
