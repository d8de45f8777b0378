#!/usr/bin/env bash
# Brings Emmet's expander (the npm package emmet, at the version below) into
# third_party/emmet/: its one script dist/emmet.cjs and its licence. Run by hand
# when the version changes; building needs neither npm nor the network, the
# script is committed.
# Usage: tools/emmet.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=2.4.11
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
npm install --prefix "$work" --no-save --no-audit --no-fund --ignore-scripts "emmet@$version" >/dev/null
package="$work/node_modules/emmet"
mkdir -p third_party/emmet
cp "$package/dist/emmet.cjs" third_party/emmet/emmet.cjs
cp "$package/LICENSE" third_party/emmet/LICENSE
echo "$version" > third_party/emmet/VERSION
echo "third_party/emmet: emmet $version"
