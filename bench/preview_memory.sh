#!/usr/bin/env bash
# What the preview adds to the program's memory on a 1 MB page, summed over the
# program and every process it starts (the engine's zygotes, renderer and
# utility processes): resident (RSS) and proportional (PSS, shared pages
# split between the processes that map them) sizes from /proc.
#
# Runs the real program under an X server of its own (the engine does not start
# on the offscreen platform), once with the preview off and once with it on,
# then hides the preview (F12), waits past its discard delay and shows it again.
#
# Usage: bench/preview_memory.sh [program] [display]
#   MQ_PREVIEW_HIDDEN_WAIT  seconds to wait hidden (default 70: the minute's delay and
#                           some); 0 leaves out hiding, to compare switches quickly
#   QTWEBENGINE_CHROMIUM_FLAGS  passed on, to try switches of one's own
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program=${1:-$here/build/marrowquill}
display=${2:-:68}
target_mb=250
hidden_wait=${MQ_PREVIEW_HIDDEN_WAIT:-70}

work=$(mktemp -d)
xpid=""
cleanup() {
  [ -n "${mq:-}" ] && { kill "$mq" 2>/dev/null; wait "$mq" 2>/dev/null; } || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own unless one answers on the display already.
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
fi

# The 1 MB page: numbered paragraphs with some markup.
page="$work/page.html"
{
  echo "<!DOCTYPE html><html><head><title>1 MB</title></head><body>"
  awk 'BEGIN { for (i = 1; n < 1048000; i++) { s = "<p>The quick brown fox jumps over the <b>lazy</b> dog, line " i ".</p>"; print s; n += length(s) + 1 } }'
  echo "</body></html>"
} >"$page"

# The program and all its descendants.
tree() {
  local pids=("$1") i=0
  while [ $i -lt ${#pids[@]} ]; do
    for c in $(cat /proc/"${pids[$i]}"/task/*/children 2>/dev/null); do pids+=("$c"); done
    i=$((i + 1))
  done
  echo "${pids[@]}"
}
# "rss_kb pss_kb uss_kb processes" summed over the tree. PSS depends on what
# else maps the same libraries (other Qt programs lower it); USS, the pages
# only this process holds, does not.
measure() {
  local rss=0 pss=0 uss=0 n=0 r p u
  for pid in $(tree "$1"); do
    read -r r p u < <(awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2}
                           END {print r + 0, p + 0, u + 0}' /proc/"$pid"/smaps_rollup 2>/dev/null || echo "0 0 0")
    [ "$r" = 0 ] && continue
    rss=$((rss + r)); pss=$((pss + p)); uss=$((uss + u)); n=$((n + 1))
  done
  echo "$rss $pss $uss $n"
}
# Each process of the tree with its sizes, for the record.
list() {
  echo "     RSS    PSS    USS  (MB)"
  for pid in $(tree "$1"); do
    printf '  %s  %s\n' \
      "$(awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2}
              END {printf "%6d %6d %6d", r / 1024, p / 1024, u / 1024}' /proc/"$pid"/smaps_rollup 2>/dev/null)" \
      "$(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null | cut -c1-90)"
  done
}
# Waits until the summed RSS has moved less than 2 MB over three seconds.
settle() {
  local last=0 now steady=0
  for _ in $(seq 60); do
    sleep 1
    now=$(measure "$1" | cut -d' ' -f1)
    if [ $((now > last ? now - last : last - now)) -lt 2048 ]; then steady=$((steady + 1)); else steady=0; fi
    last=$now
    [ $steady -ge 3 ] && return 0
  done
}
# A renderer is forked from a zygote and keeps the zygote's command line.
renderers() {
  for pid in $(tree "$1"); do
    parent=$(awk '{print $4}' /proc/"$pid"/stat 2>/dev/null || true)
    grep -qa -- '--type=zygote' /proc/"${parent:-0}"/cmdline 2>/dev/null && echo "$pid"
  done
  true
}

start() {   # $1: the preview setting
  local config="$work/config-$1"
  mkdir -p "$config/Vellicor"
  printf '[Settings]\nPreview=%s\n' "$1" >"$config/Vellicor/Marrowquill.conf"
  XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$work/data" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    "$program" "$page" >"$work/log-$1" 2>&1 &
  mq=$!
}
stop() { kill "$mq" 2>/dev/null || true; wait "$mq" 2>/dev/null || true; mq=""; }
mb() { echo $(($1 / 1024)); }

row() {   # label, then "rss pss uss n" in kB
  printf '%-40s %7s %7s %7s %6s\n' "$1" "$(mb "$2")" "$(mb "$3")" "$(mb "$4")" "${5:-}"
}
rss_of() { awk '/^Rss:/ {print $2}' /proc/"$1"/smaps_rollup 2>/dev/null || echo 0; }

echo "program: $program"
echo "page: $(stat -c %s "$page") bytes; user's engine switches: ${QTWEBENGINE_CHROMIUM_FLAGS:-(none)}"

start 0
settle "$mq"
read -r base_rss base_pss base_uss base_n < <(measure "$mq")
stop

start 1
for _ in $(seq 300); do [ -n "$(renderers "$mq")" ] && break; sleep 0.1; done
settle "$mq"
read -r on_rss on_pss on_uss on_n < <(measure "$mq")
renderer_kb=$(rss_of "$(renderers "$mq" | head -1)")
echo "preview shown, by process:"
list "$mq"

if [ "$hidden_wait" != 0 ]; then
  # F12 hides and shows it (focus without a window manager, as on our own server).
  # Hidden past the discard delay, then shown again: how long until the new
  # renderer holds the page (nine tenths of the first renderer's memory).
  win=$(DISPLAY="$display" xdotool search --sync --onlyvisible --name Marrowquill | head -1)
  DISPLAY="$display" xdotool windowfocus --sync "$win" key F12
  sleep "$hidden_wait"
  read -r hid_rss hid_pss hid_uss hid_n < <(measure "$mq")
  echo "preview hidden ${hidden_wait} s, by process:"
  list "$mq"
  t0=$(date +%s.%N)
  DISPLAY="$display" xdotool windowfocus --sync "$win" key F12
  for _ in $(seq 1200); do
    r=$(renderers "$mq" | head -1)
    [ -n "$r" ] && [ "$(rss_of "$r")" -ge $((renderer_kb * 9 / 10)) ] && break
    sleep 0.05
  done
  t1=$(date +%s.%N)
  settle "$mq"
  read -r back_rss back_pss back_uss back_n < <(measure "$mq")
fi
stop

echo
printf '%-40s %7s %7s %7s %6s\n' "summed over the program's processes" "RSS MB" "PSS MB" "USS MB" "procs"
row "preview off" "$base_rss" "$base_pss" "$base_uss" "$base_n"
row "preview shown" "$on_rss" "$on_pss" "$on_uss" "$on_n"
if [ "$hidden_wait" != 0 ]; then
  row "preview hidden ${hidden_wait} s" "$hid_rss" "$hid_pss" "$hid_uss" "$hid_n"
  row "preview shown again" "$back_rss" "$back_pss" "$back_uss" "$back_n"
fi
echo
printf '%-40s %7s %7s %7s %9s\n' "" "RSS MB" "PSS MB" "USS MB" "target"
printf '%-40s %7s %7s %7s %9s\n' "added by the preview shown" "$(mb $((on_rss - base_rss)))" \
  "$(mb $((on_pss - base_pss)))" "$(mb $((on_uss - base_uss)))" "<= $target_mb"
if [ "$hidden_wait" != 0 ]; then
  printf '%-40s %7s %7s %7s\n' "given back once hidden ${hidden_wait} s" "$(mb $((on_rss - hid_rss)))" \
    "$(mb $((on_pss - hid_pss)))" "$(mb $((on_uss - hid_uss)))"
  printf '%-40s %7.2f s until its renderer holds the page again\n' "shown again after the discard" "$(echo "$t1 - $t0" | bc)"
fi
