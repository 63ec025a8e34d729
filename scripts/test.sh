#!/usr/bin/env bash
# Sets up, checks the formatting, builds with warnings as errors and runs every test: once as
# released (then clang-tidy over the core), once without Qt (the core and its tests alone, under
# ThreadSanitizer), once
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for a bounded
# time. Exits non-zero when any step fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
"$root/scripts/setup.sh"

echo "== Layers"
"$root/scripts/check-layers.sh"

echo "== Formatting"
git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run --Werror)

echo "== Release build"
"$root/scripts/build.sh" "$root/build" -DASTAR_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== clang-tidy over the core"
mapfile -t core < <(git -C "$root" ls-files base nodes route plate app/Scenario.cpp | grep '\.cpp$')
(cd "$root" && run-clang-tidy -quiet -p "$root/build" -j"$jobs" "${core[@]}")

echo "== Core build without Qt, under ThreadSanitizer"
"$root/scripts/build.sh" "$root/build-core" -DASTAR_WERROR=ON -DASTAR_WITH_QT=OFF \
  -DASTAR_BUILD_BENCH=OFF -DASTAR_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build-core" --output-on-failure -j"$jobs"

echo "== Sanitizer build"
"$root/scripts/build.sh" "$root/build-sanitize" -DASTAR_WERROR=ON -DASTAR_SANITIZE=ON \
  -DASTAR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

echo "== Fuzzing the plate file reader (about a minute)"
"$root/scripts/fuzz.sh"
