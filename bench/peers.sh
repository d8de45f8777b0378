#!/usr/bin/env bash
# Whole-process timing beside the peer editors, in one batch: a 50 MB page
# (window shown, idle = loaded, fully styled and drawn, then Ctrl+End), a 1 MB
# single-line page (shown, idle, Ctrl+End) and a 100 MB single-line page (the
# window shown with its name). Prints a table of medians; compare within it.
#
# Usage: bench/peers.sh [-n RUNS] [-c CPUS] [-o OUTDIR] [-p] [EDITOR...]
#   -n  measured runs per editor and file (default 5)
#   -c  pin every run to these CPUs, e.g. 10-14
#   -o  results and generated files (default /tmp/marrowquill-peers)
#   -p  time the peers on the 100 MB single line too (they may take minutes)
#   EDITOR  peers to compare (default: those of scite geany kwrite installed)
# Needs the harness in ../shared/bench (or BENCH_HARNESS=DIR) and
# apt-get install xvfb xdotool x11-utils dbus-daemon time imagemagick scite geany kwrite
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
harness=${BENCH_HARNESS:-$here/../shared/bench}
[[ -x $harness/open-time.sh ]] || harness=/work/shared/bench
runs=5 out=/tmp/marrowquill-peers cpus=() peersOnHuge=0
while getopts n:c:o:p opt; do
  case $opt in
    n) runs=$OPTARG ;; c) cpus=(--cpus "$OPTARG") ;; o) out=$OPTARG ;; p) peersOnHuge=1 ;;
    *) sed -n '2,/^set -e/s/^# \{0,1\}//p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
peers=("$@")
if ((${#peers[@]} == 0)); then
  for e in scite geany kwrite; do command -v "$e" >/dev/null && peers+=("$e"); done
fi
[[ -x $here/build/marrowquill ]] || { echo "build first: tools/setup.sh build" >&2; exit 1; }
mkdir -p "$out/files" "$out/bin"
ours=$out/bin/marrowquill   # a copy: a rebuild during the batch must not change what is timed
cp "$here/build/marrowquill" "$ours"

log=$out/results.tsv
rm -f "$log"
page() {   # page NAME SIZE [gen-html options]
  local f=$out/files/$1.html
  [[ -s $f ]] || "$harness/gen-html.py" "$2" -o "$f" "${@:3}"
  echo "$f"
}
big=$(page bench-50MB 50MB)
line=$(page line-1MB 1MB --one-line)
huge=$(page line-100MB 100MB --one-line)

time_open() {   # time_open EDITOR FILE [open-time options]
  "$harness/open-time.sh" "${cpus[@]}" -n "$runs" -w 1 -t 300 -l "$(basename "$1")" --log "$log" \
    --shot "$out/shots" "${@:3}" "$2" -- "$1" >/dev/null
}
for e in "$ours" "${peers[@]}"; do
  time_open "$e" "$big" --idle --key ctrl+End
  time_open "$e" "$line" --idle --key ctrl+End
done
time_open "$ours" "$huge"
if ((peersOnHuge)); then
  for e in "${peers[@]}"; do time_open "$e" "$huge"; done
fi
"$harness/run-peers.sh" --summary "$log"
