#!/bin/sh
# The sweep program's command line: version and help, faulty sweep files and command lines
# (status 2, nothing written), an output folder that cannot be written (status 1), and the
# CSVs alone with one line when gnuplot is missing.
# Usage: SweepCommandLine.sh PROGRAM SWEEP_FILE
set -eu
sweep=$1
file=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "$*" >&2
  exit 1
}

# status EXPECTED ARGS...: runs the program, its standard error into err.txt.
status() {
  expected=$1
  shift
  got=0
  "$sweep" "$@" >out.txt 2>err.txt || got=$?
  [ "$got" -eq "$expected" ] || fail "$* gave status $got, not $expected: $(cat err.txt)"
}

"$sweep" --version | grep -qx "astar-graph-sweep [0-9.]*" || fail "--version"
"$sweep" --help | grep -q -- "--jobs N" || fail "--help"

printf 'nodes 20\nframes 3\nseeds 1..2\nvary Sb_Mark 1 11\n' >bad.sweep
status 2 bad.sweep --out never
grep -qx "bad.sweep:4: Sb_Mark 11 is outside 1..10" err.txt || fail "fault: $(cat err.txt)"
[ ! -e never ] || fail "a faulty sweep file created its output folder"

for args in "--jobs 0 $file" "--list --merge $file" "$file $file" "" "--frobnicate $file" \
  "--out" "--jobs 2 --jobs 3 $file"; do
  # shellcheck disable=SC2086
  status 2 $args
done
status 1 missing.sweep

echo x >file
status 1 "$file" --out file/out
grep -q "^file/out/runs: cannot create the folder" err.txt || fail "folder: $(cat err.txt)"

PATH=/nonexistent status 0 "$file" --jobs 2 --out plain
[ -s plain/runs.csv ] && [ -s plain/summary.csv ] || fail "no CSVs without gnuplot"
grep -qx "gnuplot is not installed: plain holds the CSVs without pictures" err.txt ||
  fail "without gnuplot: $(cat err.txt)"
[ "$(wc -l <err.txt)" -eq 1 ] || fail "more than one line without gnuplot: $(cat err.txt)"
