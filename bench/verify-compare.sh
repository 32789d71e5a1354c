#!/bin/sh
# Whole-process figures of `galewright-deck verify ADECK BDECK` against
# `galewright-deck check ADECK`, run alternately five times each: the median
# wall time, peak resident memory and processor time of each, their ratio,
# and the memory verify holds beyond check's (whose peak is the streaming
# reader's and its passes') per forecast point, counted by verify_bench.
#
#   bench/verify-compare.sh ADECK BDECK [BUILD_DIR] [GOAL]
#
# GOAL is the time ratio to meet (3 for a real a-deck, 2 for the synthetic
# deck verified against itself). Needs GNU time as /usr/bin/time.
set -eu
adeck=${1:?usage: verify-compare.sh ADECK BDECK [BUILD_DIR] [GOAL]}
bdeck=${2:?usage: verify-compare.sh ADECK BDECK [BUILD_DIR] [GOAL]}
here=$(cd "$(dirname "$0")" && pwd)
build=${3:-$here/../build}
goal=${4:-3}
tool=$build/bin/galewright-deck
runs=5
[ -x /usr/bin/time ] || { echo "verify-compare.sh needs GNU time as /usr/bin/time" >&2; exit 2; }
[ -x "$tool" ] || { echo "no $tool: build galewright-deck first" >&2; exit 2; }
[ -x "$build/bin/verify_bench" ] || { echo "no $build/bin/verify_bench: build it first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
    name=$1
    shift
    /usr/bin/time -v -o "$work/time.txt" "$@" > /dev/null 2>&1 || true
    seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" |
        awk -F: '{ if (NF == 3) print $1 * 3600 + $2 * 60 + $3; else print $1 * 60 + $2 }')
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
    cpu=$(sed -n 's/.*User time (seconds): //p; s/.*System time (seconds): //p' "$work/time.txt" |
        awk '{ s += $1 } END { print s }')
    echo "$seconds $peak $cpu" >> "$work/$name"
}

median() {
    sort -n -k "$2" "$work/$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

i=0
while [ $i -lt $runs ]; do
    measure verify "$tool" verify "$adeck" "$bdeck"
    measure check "$tool" check --settings "$here/../data" "$adeck"
    i=$((i + 1))
done
points=$("$build/bin/verify_bench" "$adeck" "$bdeck" | sed -n 's/^forecast points //p')

size=$(wc -c < "$adeck")
echo "a-deck: $adeck, $(awk -v b="$size" 'BEGIN { printf "%.1f MB", b / 1048576 }'), $(wc -l < "$adeck") lines; b-deck: $bdeck"
echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians of $runs alternating runs (wall seconds, peak MB, processor seconds):"
for name in verify check; do
    printf "  %-8s %7.2f s %8.1f MB %7.2f s cpu\n" "$name" "$(median $name 1)" \
        "$(median $name 2 | awk '{ print $1 / 1024 }')" "$(median $name 3)"
done
awk -v v="$(median verify 1)" -v c="$(median check 1)" -v vc="$(median verify 3)" -v cc="$(median check 3)" \
    -v vm="$(median verify 2)" -v cm="$(median check 2)" -v n="$points" -v g="$goal" 'BEGIN {
    printf "verify takes %.2f times the time of check (%.2f in processor time): %s (goal %s)\n", v / c, vc / cc,
        ((v <= g * c) ? "met" : "MISSED"), g
    extra = (vm - cm) * 1024
    printf "%d forecast points; verify holds %.1f MB beyond check, %.1f bytes a point: %s (goal 64)\n", n,
        extra / 1048576, (n > 0 ? extra / n : 0), ((n == 0 || extra <= 64 * n) ? "met" : "MISSED")
}'
