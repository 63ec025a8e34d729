#!/usr/bin/env bash
# Checks that a sweep listed with --list, run through GNU parallel (two job slots) and merged
# with --merge gives byte for byte the files of the same sweep played in one process; then that
# a lost run is named by --merge and finished by the one command --missing lists.
# Usage: sweep-parallel-check.sh BUILD_DIR [SWEEP_FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: sweep-parallel-check.sh BUILD_DIR [SWEEP_FILE]}" && pwd)
file=${2:-$root/tests/sweeps/check.sweep}
sweep=$build/astar-graph-sweep
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

same() {
  cmp one/runs.csv listed/runs.csv
  cmp one/summary.csv listed/summary.csv
  diff -r one/runs listed/runs
}

"$sweep" "$file" --jobs 2 --out one 2>/dev/null
"$sweep" "$file" --list --out listed | parallel --will-cite --halt now,fail=1 -j2
"$sweep" "$file" --merge --out listed 2>/dev/null
same

rm listed/runs/run-2.csv listed/runs.csv
if "$sweep" "$file" --merge --out listed 2>err.txt; then
  echo "--merge succeeded with a run missing" >&2
  exit 1
fi
grep -q "runs have no file: 2$" err.txt
"$sweep" "$file" --missing --out listed >missing.txt
test "$(wc -l <missing.txt)" -eq 1
parallel --will-cite --halt now,fail=1 -j2 <missing.txt
"$sweep" "$file" --merge --out listed 2>/dev/null
same
echo "sweep-parallel-check: $(($(wc -l <one/runs.csv) - 1)) runs, the same files both ways"
