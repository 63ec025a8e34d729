#!/usr/bin/env bash
# The browser tests: builds the page, installs the test driver from the lockfile and runs the
# tests in Debian's Chromium against the native programs of the build folder given (default
# build/, which must hold astar-graph-run and follow_open_lists, built with the tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$(realpath "${1:-$root/build}")
"$root/scripts/build-web.sh"
(cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error)
ASTAR_SITE="${ASTAR_WEB_BUILD:-$root/build-web}/site" ASTAR_RUNNER="$native/astar-graph-run" \
  ASTAR_FOLLOW="$native/follow_open_lists" \
  node --test --test-concurrency=1 "$root/web/test/browser.test.mjs"
