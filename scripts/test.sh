#!/usr/bin/env bash
# Sets up, checks the formatting, builds with warnings as errors and runs every test: once as
# released (then clang-tidy), the page in WebAssembly in a headless browser, once without Qt and
# video (the core, the runner and their tests, under ThreadSanitizer), once under
# AddressSanitizer and UndefinedBehaviorSanitizer (with the monkey test), checks that a sweep run
# through GNU parallel gives the files of one process, once cross-built for arm64 and run under
# qemu (the core tests and the stored scripts, whose output must equal x86-64's), then fuzzes
# each libFuzzer target for a bounded time. The whole command has one time budget; each stage
# also has a hang limit (the rule is below, at the stages) that only stops a stage that hangs.
# Prints each stage's time at the end; exits non-zero when any stage fails or the budget runs
# out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export root QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
export jobs
budget_minutes=${ASTAR_TEST_BUDGET_MINUTES:-80}
deadline=$((SECONDS + budget_minutes * 60))
times=()

print_times() {
  echo "== Stage times (whole command $((SECONDS / 60)):$(printf '%02d' $((SECONDS % 60))), budget $budget_minutes min)"
  printf '%s\n' "${times[@]}"
}

# stage NAME IDLE_MINUTES FUNCTION: runs the function in its own shell, stopped when it passes
# its hang limit (see the rule below) or the whole command's budget, whichever comes first.
stage() {
  local name=$1 limit=$((3 * $2)) fn=$3 start=$SECONDS status=0
  [ "$limit" -ge 2 ] || limit=2
  limit=$((limit * 60))
  local left=$((deadline - SECONDS))
  if [ "$left" -le 0 ]; then
    echo "The test command ran past its budget of $budget_minutes minutes before '$name'." >&2
    print_times
    exit 1
  fi
  [ "$limit" -le "$left" ] || limit=$left
  echo "== $name (stopped after $((limit / 60)) min if it hangs)"
  timeout --kill-after=30 "${limit}s" bash -euo pipefail -c "$fn" || status=$?
  local took=$((SECONDS - start))
  times+=("$(printf '%-40s %3d:%02d' "$name" $((took / 60)) $((took % 60)))")
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "Stage '$name' was stopped after $((limit / 60)) minutes: it hung, or the budget ran out." >&2
    print_times
    exit 1
  elif [ "$status" -ne 0 ]; then
    echo "Stage '$name' failed (exit status $status)." >&2
    print_times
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
  "$root/scripts/build.sh" "$root/build" -DASTAR_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DASTAR_BUILD_TESTS=ON -DASTAR_BUILD_BENCH=ON
}
release_tests() {
  ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
}
# The commands the README and the guides show, run against the release build.
docs_check() {
  "$root/scripts/check-docs.sh" "$root/build"
}
export -f docs_check
tidy() {
  mapfile -t core < <(git -C "$root" ls-files base nodes route plate runner session sweep video | grep '\.cpp$')
  cd "$root" && run-clang-tidy -quiet -p "$root/build" -j"$jobs" "${core[@]}"
}
core_tsan() {
  "$root/scripts/build.sh" "$root/build-core" -DASTAR_WERROR=ON -DASTAR_WITH_QT=OFF \
    -DASTAR_WITH_VIDEO=OFF -DASTAR_BUILD_BENCH=OFF -DASTAR_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build-core" --output-on-failure -j"$jobs"
}
sanitize_build() {
  "$root/scripts/build.sh" "$root/build-sanitize" -DASTAR_WERROR=ON -DASTAR_SANITIZE=ON \
    -DASTAR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
}
sweep_parallel() {
  "$root/scripts/sweep-parallel-check.sh" "$root/build"
}
sanitize_tests() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"
}
browser_tests() {
  "$root/scripts/test-web.sh" "$root/build"
}
export -f layers formatting release_build release_tests tidy core_tsan sanitize_build sanitize_tests \
  sweep_parallel browser_tests

# Hang limits. Each stage is given its time on the idle 2-core machine, rounded up to whole
# minutes; its limit is three times that, at least two minutes. Two busy loops beside the
# command (`yes > /dev/null`, twice) take half the processor, so a stage then takes about twice
# its idle time: three times still lets it pass, while a hung stage stops the command soon
# instead of using up the budget. Set-up's time is that of a fresh machine, which downloads
# every package.
stage "Setup" 5 "$root/scripts/setup-test.sh"
stage "Layers" 1 layers
stage "Formatting" 1 formatting
stage "Release build" 8 release_build
stage "Release tests" 2 release_tests
stage "Documentation commands and links" 1 docs_check
stage "clang-tidy" 6 tidy
stage "Browser build and tests (Chromium)" 3 browser_tests
stage "Core build without Qt, under TSan" 5 core_tsan
stage "Sanitizer build" 11 sanitize_build
stage "Sanitizer tests (with the monkey test)" 3 sanitize_tests
stage "Sweep through GNU parallel and --merge" 1 sweep_parallel
stage "arm64 under qemu" 4 "$root/scripts/test-arm64.sh"
stage "Fuzzing" 4 "$root/scripts/fuzz.sh"

print_times
