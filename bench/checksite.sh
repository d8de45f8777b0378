#!/usr/bin/env bash
# Check Site (as marrowquill --check runs it) against the tidy command run over
# the same pages in parallel, one process per core (xargs -P), over a generated
# site of 1,000 pages with links between them, in the build folder; the site is
# removed at the end. Prints figures and the ratio beside its 1.3x target.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
site="$here/build/bench-checksite"
pages=${PAGES:-1000}
kb=${KB:-20}
runs=${RUNS:-3}
program="$here/build/marrowquill"
trap '[ -n "${KEEP:-}" ] || rm -rf "$site"' EXIT
command -v tidy >/dev/null || { echo "the tidy command is missing: tools/setup.sh installs it"; exit 1; }
rm -rf "$site"
python3 - "$site" "$pages" "$kb" <<'PY'
import os, sys, random
site, pages, kb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(1)
words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor".split()
def name(i): return "d%02d/p%04d.html" % (i % 20, i)
for i in range(pages):
    path = os.path.join(site, name(i))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out = ['<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Page %d</title>\n'
           '<link rel="stylesheet" href="../site.css">\n</head>\n<body>\n<h1 id="top%d">Page %d</h1>\n' % (i, i, i)]
    size, n = 0, 0
    while size < kb * 1024:
        j = random.randrange(pages)
        line = "<p id=\"s%d\">%s <a href=\"../%s#s%d\">%s</a> <img src=\"../img/i%d.png\" alt=\"\">" % (
            n, " ".join(random.choice(words) for _ in range(12)), name(j), random.randrange(40), random.choice(words), j % 50)
        r = random.random()
        if r < 0.01: line += " <foo>unknown</foo>"
        elif r < 0.02: line += " <b><i>misnested</b></i>"
        elif r < 0.03: line += " &bogus; <center>old</center>"
        line += "</p>\n"
        out.append(line); size += len(line); n += 1
    out.append("</body>\n</html>\n")
    open(path, "w").write("".join(out))
os.makedirs(os.path.join(site, "img"), exist_ok=True)
for k in range(45):   # five images are missing
    open(os.path.join(site, "img", "i%d.png" % k), "w").write("png")
open(os.path.join(site, "site.css"), "w").write("p {}\n")
PY
du -sh "$site"
cores=$(nproc)
find "$site" -name '*.html' -print0 | xargs -0 cat > /dev/null   # the same warm cache for both
TIMEFORMAT='%R'
best() { local b=""; for _ in $(seq "$runs"); do local t; t=$( { time "$@" > /dev/null 2>&1 || true; } 2>&1 ); \
  if [ -z "$b" ] || awk "BEGIN{exit !($t < $b)}"; then b=$t; fi; done; echo "$b"; }
# One page a tidy run: given several files, tidy stops reporting after the
# first that has errors.
tidy=$(best sh -c "find '$site' -name '*.html' -print0 | xargs -0 -P $cores -n 1 tidy -q -e")
ours=$(best "$program" --check "$site")
echo "pages: $pages of ${kb} KB, cores: $cores, best of $runs runs, load before: $(cut -d' ' -f1 /proc/loadavg)"
echo "tidy -q -e, xargs -P $cores:        ${tidy} s"
echo "marrowquill --check (Check Site): ${ours} s"
awk "BEGIN{printf \"ratio: %.2fx (target: at most 1.3x)\n\", $ours / $tidy}"
echo "reports by level:"
"$program" --check "$site" | awk -F': ' '{print $2}' | sort | uniq -c || true
