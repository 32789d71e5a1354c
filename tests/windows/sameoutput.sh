#!/usr/bin/env bash
# The Windows galewright-deck under Wine against the Linux one: format gives
# the same bytes (on standard output and through -o, an atomic save that
# replaces a file), check the same records in both forms, with the same exit
# codes, for every deck of DATA/realdata (check also over DATA/adecks, whose
# decks break rules), verify the same figures for each a-deck of DATA/adecks
# against its best track; a read-only target refuses a save.
# usage: sameoutput.sh WINE WINDOWS-EXE LINUX-TOOL DATA
set -uo pipefail
wine=$1 exe=$2 linux=$3 data=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "DIFFERS: $*"; failures=$((failures + 1)); }

# Both tools see the same relative paths, so the records name the same files.
cd "$data" || exit 1
mapfile -t decks < <(find realdata -type f -name '*.dat' | LC_ALL=C sort)
mapfile -t checked < <(find realdata adecks -type f -name '*.dat' | LC_ALL=C sort)
if ((${#decks[@]} == 0)); then
  echo "no decks under $data"
  exit 1
fi

for deck in "${decks[@]}"; do
  "$linux" format "$deck" >"$scratch/linux.out" 2>"$scratch/linux.err"
  linuxCode=$?
  "$wine" "$exe" format "$deck" >"$scratch/windows.out" 2>"$scratch/windows.err"
  windowsCode=$?
  [[ $linuxCode == "$windowsCode" ]] || fail "format $deck: exit $linuxCode on Linux, $windowsCode on Windows"
  cmp -s "$scratch/linux.out" "$scratch/windows.out" || fail "format $deck: standard output"
  cmp -s "$scratch/linux.err" "$scratch/windows.err" || fail "format $deck: messages"
done

# -o replaces an existing file (the atomic save) with the same bytes.
deck=${decks[0]}
"$linux" format "$deck" -o "$scratch/linux.dat"
echo "old contents" >"$scratch/windows.dat"
"$wine" "$exe" format "$deck" -o "$scratch/windows.dat" || fail "format -o: exit $?"
# Once more under its Windows name, by Wine's drive for the root folder.
"$wine" "$exe" format "$deck" -o "Z:${scratch//\//\\}\\windows.dat" || fail "format -o Z:...: exit $?"
cmp -s "$scratch/linux.dat" "$scratch/windows.dat" || fail "format -o: the saved file"
leftovers=$(find "$scratch" -name '*.saving-*' | wc -l)
((leftovers == 0)) || fail "format -o: $leftovers temporary files left"

# A read-only file refuses the save and keeps its bytes.
echo "keep me" >"$scratch/readonly.dat"
chmod 0444 "$scratch/readonly.dat"
if "$wine" "$exe" format "$deck" -o "$scratch/readonly.dat" 2>"$scratch/readonly.err"; then
  fail "format -o to a read-only file succeeded"
fi
[[ $(cat "$scratch/readonly.dat") == "keep me" ]] || fail "format -o changed a read-only file"
grep -q "readonly.dat" "$scratch/readonly.err" || fail "format -o to a read-only file: no message naming it"

for form in text jsonl; do
  "$linux" check --format "$form" "${checked[@]}" >"$scratch/linux.check" 2>&1
  linuxCode=$?
  "$wine" "$exe" check --format "$form" "${checked[@]}" >"$scratch/windows.check" 2>&1
  windowsCode=$?
  [[ $linuxCode == "$windowsCode" ]] || fail "check --format $form: exit $linuxCode on Linux, $windowsCode on Windows"
  if ! cmp -s "$scratch/linux.check" "$scratch/windows.check"; then
    fail "check --format $form: records"
    diff "$scratch/linux.check" "$scratch/windows.check" | head -10
  fi
  records=$(wc -l <"$scratch/linux.check")
  echo "check --format $form: $records lines, exit $linuxCode, on both"
done

# To a console, check's Chinese is written as characters, readable whatever
# the console's code page; Wine's console passes them to the terminal that
# `script` gives it in the locale's UTF-8. Its own cursor codes and CR LF
# line ends are taken off.
head -n 1 adecks/aal102018.dat | sed 's/^AL/al/' >"$scratch/console.dat"
"$linux" check "$scratch/console.dat" >"$scratch/linux.console" 2>&1
LC_ALL=C.UTF-8 timeout 120 script -qec "$wine $exe check $scratch/console.dat" /dev/null |
  sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\r//g' >"$scratch/windows.console"
grep -q '洋区' "$scratch/linux.console" || fail "check to a console: the Linux record holds no Chinese"
cmp -s "$scratch/linux.console" "$scratch/windows.console" ||
  fail "check to a console: $(cat -v "$scratch/windows.console" | head -3)"

# verify: each real a-deck against its best track, the pairs and the
# summaries, with the same figures to the last digit.
verified=0
for adeck in adecks/a*.dat; do
  bdeck=adecks/b${adeck#adecks/a}
  [[ -f $bdeck ]] || continue
  for form in "--format jsonl --pairs" "--format csv --skill-against OCD5" "--lang en"; do
    # shellcheck disable=SC2086
    "$linux" verify $form "$adeck" "$bdeck" >"$scratch/linux.verify" 2>&1
    linuxCode=$?
    # shellcheck disable=SC2086
    "$wine" "$exe" verify $form "$adeck" "$bdeck" >"$scratch/windows.verify" 2>&1
    windowsCode=$?
    [[ $linuxCode == "$windowsCode" ]] || fail "verify $form $adeck: exit $linuxCode on Linux, $windowsCode on Windows"
    if ! cmp -s "$scratch/linux.verify" "$scratch/windows.verify"; then
      fail "verify $form $adeck: output"
      diff "$scratch/linux.verify" "$scratch/windows.verify" | head -10
    fi
  done
  verified=$((verified + 1))
done

echo "${#decks[@]} decks formatted, ${#checked[@]} checked, $verified verified; $failures differences"
((failures == 0))
