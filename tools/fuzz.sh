#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and runs each one for
# the given number of seconds (default 60). A crash stops that run and leaves
# its input in build-fuzz/crashes/: make that input a fixture of the unit test
# that covers the function, then fix the function. Seed inputs, where a target
# has them, are in tests/fuzz/seeds/NAME/. Inputs are up to 4 KB, except for
# the control's path (restyle), whose faults may need megabytes.
# Usage: tools/fuzz.sh [seconds] [fuzzer-name...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMQ_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzzers
mkdir -p "$build/crashes"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in $(find "$build/tests/fuzz" -maxdepth 1 -type f -name "fuzz_*" | sort); do names+=("${f##*/fuzz_}"); done
fi
export ASAN_OPTIONS=detect_leaks=0   # Qt's caches outlive a run by design
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  case "$name" in
    restyle) max_len=$((4 << 20)) ;;
    *) max_len=4096 ;;
  esac
  echo "fuzz_$name: ${seconds}s"
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=0 \
    -artifact_prefix="$build/crashes/$name-" "$corpus" $( [ -d "tests/fuzz/seeds/$name" ] && echo "tests/fuzz/seeds/$name") 2>"$build/fuzz_$name.log" \
    || { tail -n 40 "$build/fuzz_$name.log"; echo "fuzz_$name found a crash: $build/crashes/"; exit 1; }
done
