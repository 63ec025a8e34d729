#!/usr/bin/env bash
# Checks that every folder includes only from itself and the layers below it
# (app -> qt -> plate -> route -> nodes -> base; video and testing beside them as listed), and
# that no Qt header is included below qt/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
declare -A allowed=(
  [base]="base"
  [nodes]="nodes base"
  [route]="route nodes base"
  [plate]="plate route nodes base"
  [video]="video base"
  [qt]="qt video plate route nodes base app"
  [app]="app qt video plate route nodes base"
)
status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file _ include; do
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")
    [[ " ${allowed[$folder]} " == *" $target "* ]] && continue
    echo "$file includes from $target/, which $folder/ must not use"
    status=1
  done < <(git ls-files "$folder" | grep -E '\.(cpp|h)$' | xargs -r grep -Hn '#include "[^/"]*/' || true)
done
# Qt stays in qt/, the programs' mains, the tests and the benchmarks.
for folder in base nodes route plate video testing; do
  [ -d "$folder" ] || continue
  if git ls-files "$folder" | grep -E '\.(cpp|h)$' | xargs -r grep -Hn '#include <Q' ; then
    echo "Qt included in $folder/"
    status=1
  fi
done
git ls-files app | grep -E 'Scenario\.(cpp|h)$' | xargs -r grep -Hn '#include <Q' && status=1
exit $status
