#!/usr/bin/env bash
# Brings the web platform's data (the npm package @vscode/web-custom-data, at the
# version below) and HTML 4's named character references (character-entities-html4)
# into src/core/webdata.inc and their licences into third_party/. Run by hand when the version changes; building
# needs neither npm nor the network, the generated file is committed.
# Usage: tools/webdata.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=0.6.3
entities=2.1.0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
npm install --prefix "$work" --no-save --no-audit --no-fund --ignore-scripts \
  "@vscode/web-custom-data@$version" "character-entities-html4@$entities" >/dev/null
package="$work/node_modules/@vscode/web-custom-data"
node tools/webdata.mjs "$package" "$work/node_modules/character-entities-html4" > src/core/webdata.inc.new
mv src/core/webdata.inc.new src/core/webdata.inc
mkdir -p third_party/web-custom-data
cp "$package/LICENSE.md" third_party/web-custom-data/LICENSE.md
mkdir -p third_party/character-entities-html4
cp "$work/node_modules/character-entities-html4/license" third_party/character-entities-html4/LICENSE
echo "src/core/webdata.inc: @vscode/web-custom-data $version, character-entities-html4 $entities"
