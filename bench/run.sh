#!/usr/bin/env bash
# Builds and runs every benchmark; prints figures only.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh" build
export QT_QPA_PLATFORM=offscreen
for b in "$here"/build/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
