#!/usr/bin/env bash
# Builds (installing what is missing) and runs every test headless: the suite,
# the suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and a
# few seconds of each fuzzer. Any failure or sanitizer report fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen

"$here/tools/setup.sh" build
(cd "$here/build" && ctest --output-on-failure -j "$(nproc)")

"$here/tools/setup.sh" build-asan -DMQ_SANITIZE=ON
(cd "$here/build-asan" && ctest --output-on-failure -j "$(nproc)")

"$here/tools/fuzz.sh" 5
