#!/usr/bin/env bash
# Times whole runs of two runners side by side and gives the time of frames alone: a script
# that runs N+1 frames less the same script with one frame, so that start-up, node creation
# and the picture's PNG cancel out. Each repetition runs both builds' pairs, interleaved, in
# processor time (user + system) on one thread; the figures are medians over the repetitions.
#
#   bench/process-bench.sh NEW_RUNNER OLD_RUNNER [REPETITIONS]
#
# Prints one line per case: the frame time of each build in ms and new / old.
set -euo pipefail
new=$1
old=$2
repetitions=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, nodes, measured frames, whether the script asks for pictures.
cases=(
  "1000-pixels 1000 60 1"
  "1000-simulation 1000 600 0"
  "20000-simulation 20000 10 0"
)

script() { # nodes frames pictures
  printf 'seed 1\ncreate %s\nidle %s\n' "$1" "$2"
  [ "$3" = 0 ] || printf 'png %s/picture.png\n' "$work"
}

# Processor seconds of one run of the runner on the script.
seconds() {
  local TIMEFORMAT='%3U %3S'
  { time "$1" --threads 1 "$2" >/dev/null; } 2>&1 | awk '{ printf "%.3f\n", $1 + $2 }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-18s %12s %12s %9s\n' case "new ms/frame" "old ms/frame" "new/old"
for c in "${cases[@]}"; do
  read -r name nodes frames pictures <<<"$c"
  script "$nodes" 1 "$pictures" >"$work/one.txt"
  script "$nodes" $((frames + 1)) "$pictures" >"$work/many.txt"
  : >"$work/new" && : >"$work/old"
  for ((r = 0; r < repetitions; r++)); do
    # Alternate which build goes first, so that neither always meets the same load.
    order=(new old)
    [ $((r % 2)) -eq 0 ] || order=(old new)
    for build in "${order[@]}"; do
      runner=$new
      [ "$build" = new ] || runner=$old
      one=$(seconds "$runner" "$work/one.txt")
      many=$(seconds "$runner" "$work/many.txt")
      awk -v a="$many" -v b="$one" -v n="$frames" 'BEGIN { printf "%.4f\n", (a - b) * 1000 / n }' \
        >>"$work/$build"
    done
  done
  newMs=$(median <"$work/new")
  oldMs=$(median <"$work/old")
  awk -v name="$name" -v a="$newMs" -v b="$oldMs" \
    'BEGIN { printf "%-18s %12.3f %12.3f %9.3f\n", name, a, b, a / b }'
done
