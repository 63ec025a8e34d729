#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each from its seed corpus for a bounded time: FUZZ_SECONDS per target (default 20).
# New inputs go to a scratch corpus, so the seeds kept in the repository stay as they are; a
# crashing input is kept in build-fuzz/findings/. Run longer with e.g. FUZZ_SECONDS=3600.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-fuzz
seconds=${FUZZ_SECONDS:-20}
"$root/scripts/build.sh" "$dir" -DCMAKE_CXX_COMPILER=clang++ -DASTAR_FUZZ=ON -DASTAR_WITH_QT=OFF \
  -DASTAR_BUILD_TESTS=OFF -DASTAR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
mkdir -p "$dir/findings"
for target in count_text script; do
  scratch=$dir/corpus/$target
  mkdir -p "$scratch"
  echo "-- fuzz_$target for $seconds s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$dir/findings/$target-" \
    "$scratch" "$root/tests/fuzz/corpus/$target"
done
