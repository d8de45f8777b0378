#!/usr/bin/env bash
# Saves a picture of the main window with every toolbar shown: tools/screenshot.sh [out.png]
# Runs under Xvfb when it is installed (real window decorations), else offscreen.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-marrowquill.png}")"
"$here/tools/setup.sh" build
cmake --build "$here/build" --target mq_screenshot
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1400x900x24" "$here/build/tools/mq_screenshot" "$out"
else
  QT_QPA_PLATFORM=offscreen "$here/build/tools/mq_screenshot" "$out"
fi
echo "Saved $out"
