#!/usr/bin/env bash
# Runs the shell blocks of the README and the guides against a build, so that every command
# they show keeps working, and checks that their relative links lead somewhere.
# A block fenced as ```sh no-run: REASON is shown to readers but not run; the check lists it.
# Every other sh, bash or shell block runs under bash -e -o pipefail in a scratch folder of its
# own that links build/ and build-bench/ to the build, and docs/ and tests/ to the checkout,
# with the build's programs on PATH; it fails the check on a status other than 0 or when it
# runs past a minute.
# Usage: check-docs.sh [BUILD_DIR]   (default: build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
block_limit=60
export LC_ALL=C.UTF-8
cd "$root"
files=(README.md docs/*.md bench/README.md)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each shell block becomes N.sh, with N.where ("FILE:LINE" of its fence) and, when it is not
# run, N.skip (the reason). Outside the blocks, headings go to headings.txt and links (Markdown
# ones, and src or href of HTML) to links.txt, inline code left out.
awk -v out="$work" '
  FNR == 1 { inside = 0 }
  !inside && /^ *```/ {
    info = $0
    sub(/^ *```+ */, "", info)
    lang = info
    sub(/[ :].*/, "", lang)
    inside = 1
    indent = match($0, /[^ ]/) - 1
    shell = lang == "sh" || lang == "bash" || lang == "shell"
    if (shell) {
      block = out "/" ++n
      print FILENAME ":" FNR > (block ".where")
      close(block ".where")
      printf "" > (block ".sh")
      if (info ~ /^[a-z]+ no-run/) {
        reason = info
        sub(/^[a-z]+ no-run:? */, "", reason)
        print (reason == "" ? "no reason given" : reason) > (block ".skip")
        close(block ".skip")
      }
    }
    next
  }
  inside && /^ *```+ *$/ {
    inside = 0
    if (shell) close(block ".sh")
    next
  }
  inside {
    if (shell) {
      line = $0
      for (k = 0; k < indent && substr(line, 1, 1) == " "; k++)
        line = substr(line, 2)
      print line >> (block ".sh")
    }
    next
  }
  /^#+ / {
    heading = $0
    sub(/^#+ +/, "", heading)
    print FILENAME "\t" heading > (out "/headings.txt")
  }
  {
    text = $0
    gsub(/`[^`]*`/, "", text)
    while (match(text, /\]\([^) ]+\)/)) {
      print FILENAME ":" FNR "\t" substr(text, RSTART + 2, RLENGTH - 3) > (out "/links.txt")
      text = substr(text, RSTART + RLENGTH)
    }
    while (match(text, /(src|href)="[^"]+"/)) {
      link = substr(text, RSTART, RLENGTH)
      sub(/^[a-z]+="/, "", link)
      print FILENAME ":" FNR "\t" substr(link, 1, length(link) - 1) > (out "/links.txt")
      text = substr(text, RSTART + RLENGTH)
    }
  }
  END { print n + 0 > (out "/count") }
' "${files[@]}"

failures=0

# A heading's anchor as GitHub makes it: lower case, punctuation dropped, spaces as hyphens.
touch "$work/headings.txt" "$work/links.txt"
while IFS=$'\t' read -r file heading; do
  printf '%s\t%s\n' "$file" "$(sed -E 's/.*/\L&/; s/[^[:alnum:] _-]//g; s/ /-/g' <<<"$heading")"
done <"$work/headings.txt" >"$work/anchors.txt"
links=0
while IFS=$'\t' read -r where target; do
  case $target in
  http:* | https:* | mailto:*) continue ;;
  esac
  links=$((links + 1))
  file=${where%%:*}
  path=${target%%#*}
  anchor=
  [[ $target != *"#"* ]] || anchor=${target#*#}
  if [ -z "$path" ]; then
    resolved=$file
  else
    resolved=$(realpath -m --relative-to="$root" "$(dirname "$file")/$path")
  fi
  if [ ! -e "$resolved" ]; then
    echo "$where: the link '$target' leads to no file ($resolved)" >&2
    failures=$((failures + 1))
  elif [ -n "$anchor" ] && ! grep -qxF "$resolved"$'\t'"$anchor" "$work/anchors.txt"; then
    echo "$where: the link '$target' names no heading of $resolved" >&2
    failures=$((failures + 1))
  fi
done <"$work/links.txt"

ran=0
skipped=()
start=$SECONDS
for ((i = 1; i <= $(cat "$work/count"); i++)); do
  block=$work/$i
  where=$(cat "$block.where")
  if [ -f "$block.skip" ]; then
    skipped+=("$where ($(cat "$block.skip"))")
    continue
  fi
  mkdir "$block.dir"
  ln -s "$build" "$block.dir/build"
  ln -s "$build" "$block.dir/build-bench"
  ln -s "$root/docs" "$block.dir/docs"
  ln -s "$root/tests" "$block.dir/tests"
  began=$SECONDS
  status=0
  (cd "$block.dir" && PATH="$build:$build/bench:$PATH" timeout "$block_limit" bash -e -o pipefail "$block.sh") \
    >"$block.log" 2>&1 || status=$?
  ran=$((ran + 1))
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1))
    {
      echo "$where: the block ended with status $status$([ "$status" -ne 124 ] || echo " (past ${block_limit} s)"):"
      sed 's/^/    /' "$block.sh"
      echo "  its output (last 20 lines):"
      tail -n 20 "$block.log" | sed 's/^/    /'
    } >&2
  else
    echo "ran $where ($((SECONDS - began)) s)"
  fi
done

echo "check-docs: ran $ran blocks in $((SECONDS - start)) s, checked $links relative links;" \
  "not run (${#skipped[@]}):"
printf '  %s\n' "${skipped[@]}"
if [ "$failures" -ne 0 ]; then
  echo "check-docs: $failures failures" >&2
  exit 1
fi
