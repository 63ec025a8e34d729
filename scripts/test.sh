#!/usr/bin/env bash
# Sets up, checks the formatting, builds with warnings as errors and runs every test: once as
# released (then clang-tidy over the core), once without Qt (the core and its tests alone, under
# ThreadSanitizer), once under AddressSanitizer and UndefinedBehaviorSanitizer (with the monkey
# test), then fuzzes each libFuzzer target for a bounded time. Each stage has a
# time budget in minutes; a stage past its budget is stopped and fails the command. Exits
# non-zero when any stage fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export root QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
export jobs
times=()

# stage NAME BUDGET_MINUTES FUNCTION: runs the function in its own shell under the budget.
stage() {
  local name=$1 budget=$2 fn=$3 start=$SECONDS status=0
  echo "== $name (budget $budget min)"
  timeout --kill-after=30 "${budget}m" bash -euo pipefail -c "$fn" || status=$?
  local took=$((SECONDS - start))
  times+=("$(printf '%-40s %3d:%02d  (budget %d min)' "$name" $((took / 60)) $((took % 60)) "$budget")")
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "Stage '$name' ran past its budget of $budget minutes and was stopped." >&2
    exit 1
  elif [ "$status" -ne 0 ]; then
    echo "Stage '$name' failed (exit status $status)." >&2
    exit "$status"
  fi
}

layers() {
  "$root/scripts/check-layers.sh"
}
formatting() {
  git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run --Werror)
}
release_build() {
  "$root/scripts/build.sh" "$root/build" -DASTAR_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
}
release_tests() {
  ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
}
tidy() {
  mapfile -t core < <(git -C "$root" ls-files base nodes route plate runner video | grep '\.cpp$')
  cd "$root" && run-clang-tidy -quiet -p "$root/build" -j"$jobs" "${core[@]}"
}
core_tsan() {
  "$root/scripts/build.sh" "$root/build-core" -DASTAR_WERROR=ON -DASTAR_WITH_QT=OFF \
    -DASTAR_BUILD_BENCH=OFF -DASTAR_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build-core" --output-on-failure -j"$jobs"
}
sanitize_build() {
  "$root/scripts/build.sh" "$root/build-sanitize" -DASTAR_WERROR=ON -DASTAR_SANITIZE=ON \
    -DASTAR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
}
sanitize_tests() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"
}
export -f layers formatting release_build release_tests tidy core_tsan sanitize_build sanitize_tests

# Budgets sum to 78 minutes, with room over the times measured in the README.
stage "Setup" 5 "$root/scripts/setup.sh"
stage "Layers" 1 layers
stage "Formatting" 2 formatting
stage "Release build" 15 release_build
stage "Release tests" 8 release_tests
stage "clang-tidy over the core" 6 tidy
stage "Core build without Qt, under TSan" 8 core_tsan
stage "Sanitizer build" 15 sanitize_build
stage "Sanitizer tests (with the monkey test)" 10 sanitize_tests
stage "Fuzzing" 8 "$root/scripts/fuzz.sh"

echo "== Stage times"
printf '%s\n' "${times[@]}"
