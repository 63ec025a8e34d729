#!/usr/bin/env bash
# Checks that every folder includes only from itself and the layers below it
# (base -> nodes -> route -> plate, video -> base; runner above plate and video; sweep above the
# runner; session above the runner; qt, and web beside it, above the session; app above all but
# testing; testing beside app for the tests and benchmarks, which may use anything), that every
# folder with sources has such a rule, and that no Qt header is included below qt/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
everything="base nodes route plate video runner session sweep qt web app testing tests bench"
declare -A allowed=(
  [base]="base"
  [nodes]="nodes base"
  [route]="route nodes base"
  [plate]="plate route nodes base"
  [video]="video base"
  [runner]="runner plate route nodes base video"
  [session]="session runner plate route nodes base video"
  [sweep]="sweep runner plate route nodes base video"
  [qt]="qt session runner video plate route nodes base"
  [web]="web session runner plate route nodes base video"
  [app]="app qt session sweep runner video plate route nodes base"
  [testing]="testing runner plate route nodes base video"
  [tests]="$everything"
  [bench]="$everything"
)
status=0
while read -r folder; do
  [ -n "${allowed[$folder]+set}" ] && continue
  echo "$folder/ holds sources but has no rule here"
  status=1
done < <(git ls-files '*.cpp' '*.h' | grep / | cut -d/ -f1 | sort -u)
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
for folder in base nodes route plate video runner session sweep web testing; do
  [ -d "$folder" ] || continue
  if git ls-files "$folder" | grep -E '\.(cpp|h)$' | xargs -r grep -Hn '#include <Q' ; then
    echo "Qt included in $folder/"
    status=1
  fi
done
exit $status
