#!/usr/bin/env bash
# Records the stored scripts' output with the runner given (built for x86-64): NAME.dump for
# its standard output and NAME.FILE for each file FILE it writes.
set -euo pipefail
runner=$(realpath "$1")
folder=$(cd "$(dirname "$0")" && pwd)
for script in "$folder"/*.txt; do
  name=$(basename "$script" .txt)
  work=$(mktemp -d)
  (cd "$work" && "$runner" "$script" >"$folder/$name.dump")
  for file in "$work"/*; do
    [ -e "$file" ] && cp "$file" "$folder/$name.$(basename "$file")"
  done
  rm -rf "$work"
done
