#!/usr/bin/env bash
# Find in Files against grep -rc (and ripgrep, when installed) over one
# generated site of 10,000 pages, 500 MB, in the build folder, and the window's
# longest event pass while a search fills the list; the benchmark runs the
# tools itself, in turn with ours. The site is removed at the end. Prints
# figures only.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
site="$here/build/bench-site"
files=${FILES:-10000}
kb=${KB:-50}
trap 'rm -rf "$site"' EXIT
command -v rg >/dev/null || apt-get install -y ripgrep >/dev/null 2>&1 || true
rm -rf "$site"
python3 - "$site" "$files" "$kb" <<'PY'
import os, sys, random
site, files, kb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(1)
words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor".split()
ext = [".html", ".htm", ".css", ".js"]
for i in range(files):
    d = os.path.join(site, "d%02d" % (i % 50), "e%02d" % (i // 50 % 4))
    os.makedirs(d, exist_ok=True)
    lines, size = [], 0
    while size < kb * 1024:
        line = "<p>" + " ".join(random.choice(words) for _ in range(10)) + (" needle" if random.random() < 0.02 else "") + "</p>\n"
        lines.append(line); size += len(line)
    open(os.path.join(d, "f%05d%s" % (i, ext[i % 4])), "w").write("".join(lines))
PY
du -sh "$site"
cat "$site"/*/*/* > /dev/null   # the same warm cache for every tool
MQ_BENCH_SITE="$site" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$here/build/bench/sitesearch_bench"
