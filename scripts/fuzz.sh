#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one that has a seed
# corpus in tests/fuzz/corpus/ for a bounded time (FUZZ_SECONDS, default 30 each). Inputs that
# fail are kept in build-fuzz/findings/. Exits non-zero when a target finds a fault.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-30}
CC=clang CXX=clang++ "$root/scripts/build.sh" "$root/build-fuzz" -DASTAR_FUZZ=ON \
  -DASTAR_WITH_QT=OFF -DASTAR_BUILD_TESTS=OFF -DASTAR_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
mkdir -p "$root/build-fuzz/findings"
# The script target's files go to a folder of its own here.
export TMPDIR=$root/build-fuzz/tmp
mkdir -p "$TMPDIR"
for corpus in "$root"/tests/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  # New inputs go to a scratch folder, so the corpus in the repository stays as it is.
  work="$root/build-fuzz/corpus/$name"
  mkdir -p "$work"
  echo "-- fuzz_$name for ${seconds}s"
  "$root/build-fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=4096 \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$name-" \
    "$work" "$corpus"
done
