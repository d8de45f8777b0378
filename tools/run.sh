#!/usr/bin/env bash
# Builds (installing what is missing) and starts the editor; file names are passed on.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh" build
exec "$here/build/marrowquill" "$@"
