#!/usr/bin/env bash
# Builds the page into build-web/site/ (installing what that needs) and serves it on
# http://127.0.0.1:PORT (8080 by default) until stopped with Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8080}
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "usage: $0 [PORT]   (PORT 1 to 65535, default 8080)" >&2
  exit 2
fi
"$root/scripts/build-web.sh"
exec node "$root/web/serve.mjs" "${ASTAR_WEB_BUILD:-$root/build-web}/site" "$port"
