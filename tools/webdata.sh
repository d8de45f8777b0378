#!/usr/bin/env bash
# Brings the web platform's data (the npm package @vscode/web-custom-data, at the
# version below) into src/core/webdata.inc and its licence into
# third_party/web-custom-data/. Run by hand when the version changes; building
# needs neither npm nor the network, the generated file is committed.
# Usage: tools/webdata.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=0.6.3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
npm install --prefix "$work" --no-save --no-audit --no-fund --ignore-scripts \
  "@vscode/web-custom-data@$version" >/dev/null
package="$work/node_modules/@vscode/web-custom-data"
node tools/webdata.mjs "$package" > src/core/webdata.inc.new
mv src/core/webdata.inc.new src/core/webdata.inc
mkdir -p third_party/web-custom-data
cp "$package/LICENSE.md" third_party/web-custom-data/LICENSE.md
echo "src/core/webdata.inc: @vscode/web-custom-data $version"
