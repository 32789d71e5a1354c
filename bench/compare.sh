#!/bin/sh
# Whole-process figures for one deck, in one sitting: the Python script of
# bench/python_baseline.py, `galewright-deck format DECK -o OUT` and
# `galewright-deck check DECK`, run alternately five times each; prints the
# median wall time and the median peak resident memory of each, the ratios
# and whether the goals hold (format at least 10 times faster than the
# script and at most 64 MB; check no slower than format and at most 64 MB).
#
#   bench/compare.sh DECK [BUILD_DIR] [SETTINGS_DIR]
#
# Needs python3 and GNU time as /usr/bin/time (Debian's package "time").
# Writes its outputs beside DECK and removes them at the end.
set -eu
deck=${1:?usage: compare.sh DECK [BUILD_DIR] [SETTINGS_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
build=${2:-$here/../build}
settings=${3:-$here/../data}
tool=$build/bin/galewright-deck
runs=5
[ -x /usr/bin/time ] || { echo "compare.sh needs GNU time as /usr/bin/time" >&2; exit 2; }
[ -x "$tool" ] || { echo "no $tool: build galewright-deck first" >&2; exit 2; }
work=$(mktemp -d "${deck}.compare-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One run: appends "seconds kilobytes cpu-seconds" to $work/$1.
measure() {
    name=$1
    shift
    /usr/bin/time -v -o "$work/time.txt" "$@" > /dev/null
    seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" |
        awk -F: '{ if (NF == 3) print $1 * 3600 + $2 * 60 + $3; else print $1 * 60 + $2 }')
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
    cpu=$(sed -n 's/.*User time (seconds): //p; s/.*System time (seconds): //p' "$work/time.txt" |
        awk '{ s += $1 } END { print s }')
    echo "$seconds $peak $cpu" >> "$work/$name"
}

median() { # column of $work/$1
    sort -n -k "$2" "$work/$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

i=0
while [ $i -lt $runs ]; do
    measure python python3 "$here/python_baseline.py" "$deck" "$work/python.out"
    measure format "$tool" format --settings "$settings" "$deck" -o "$work/format.out"
    measure check "$tool" check --settings "$settings" "$deck"
    i=$((i + 1))
done
if cmp -s "$work/python.out" "$work/format.out"; then same="the same bytes"; else same="DIFFERENT bytes"; fi

size=$(wc -c < "$deck")
echo "deck: $deck, $(awk -v b="$size" 'BEGIN { printf "%.1f MB", b / 1048576 }'), $(wc -l < "$deck") lines"
echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians of $runs alternating runs (wall seconds, peak MB, processor seconds):"
for name in python format check; do
    printf "  %-8s %7.2f s %8.1f MB %7.2f s cpu\n" "$name" "$(median $name 1)" \
        "$(median $name 2 | awk '{ print $1 / 1024 }')" "$(median $name 3)"
done
echo "python and format wrote $same"
awk -v p="$(median python 1)" -v f="$(median format 1)" -v c="$(median check 1)" \
    -v fm="$(median format 2)" -v cm="$(median check 2)" 'BEGIN {
    printf "format is %.1f times faster than the script: %s (goal 10)\n", p / f, ((p / f >= 10) ? "met" : "MISSED")
    printf "format peak %.1f MB: %s (goal 64 MB)\n", fm / 1024, ((fm <= 65536) ? "met" : "MISSED")
    printf "check takes %.2f times the time of format: %s (goal 1 or less)\n", c / f, ((c <= f) ? "met" : "MISSED")
    printf "check peak %.1f MB: %s (goal 64 MB)\n", cm / 1024, ((cm <= 65536) ? "met" : "MISSED")
}'
