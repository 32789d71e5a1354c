#!/usr/bin/env bash
# The Debian package as a user gets it: built by scripts/package, checked by
# lintian and desktop-file-validate, unpacked with dpkg-deb -x into a
# temporary root and run from there. Prints each check; installs lintian
# and the other tools it uses when they are missing (as root).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${GALEWRIGHT_BUILD_DIR:-$root/build}

tools=(lintian desktop-file-utils shared-mime-info bash-completion)
missing=()
for package in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

passed=0
failed=0
check() { # check WHAT COMMAND...: runs the command, prints its verdict
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    failed=$((failed + 1))
  fi
}

GALEWRIGHT_BUILD_DIR=$build "$root/scripts/package"
deb=$(ls "$build"/package/galewright_*.deb)
work=$(mktemp -d "${TMPDIR:-/tmp}/galewright-package-XXXXXX")
editor=
cleanup() {
  [[ -n $editor ]] && kill "$editor" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

no_lintian_error() {
  lintian --fail-on error "$deb" > "$work/lintian.txt" 2>&1
  local status=$?
  grep -v 'running with root privileges' "$work/lintian.txt" | sed 's/^/  lintian: /' 
  return $status
}
check "lintian reports no error on $(basename "$deb")" no_lintian_error

check "dpkg-deb -x unpacks it" dpkg-deb -x "$deb" "$work/root"
unpacked=$work/root

desktop_valid() {
  local out
  out=$(desktop-file-validate "$unpacked/usr/share/applications/galewright.desktop" 2>&1)
  [[ -n $out ]] && echo "$out" | sed 's/^/  desktop-file-validate: /'
  [[ -z $out ]]
}
check "desktop-file-validate reports nothing on the desktop entry" desktop_valid

depends_from_shlibdeps() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "  Depends: $depends"
  [[ $depends == *libqt6widgets6* && $depends == *libc6* && $depends == *libpng16* ]]
}
check "its dependencies name the libraries the programs link" depends_from_shlibdeps

in_place() {
  local file
  for file in usr/lib/galewright/{galewright,galewright-deck,Byte.set,Width.set,Method.set,Method.en.set,Atcf.set,Atcf.en.set,Track.set,Default.png} \
    usr/share/icons/hicolor/scalable/apps/galewright.svg usr/share/icons/hicolor/48x48/apps/galewright.png \
    usr/share/mime/packages/galewright.xml usr/share/man/man1/galewright-deck.1.gz \
    usr/share/bash-completion/completions/galewright-deck usr/share/doc/galewright/copyright; do
    [[ -e $unpacked/$file ]] || { echo "  missing: $file"; return 1; }
  done
  [[ $(readlink "$unpacked/usr/bin/galewright") == ../lib/galewright/galewright &&
    $(readlink "$unpacked/usr/bin/galewright-deck") == ../lib/galewright/galewright-deck ]]
}
check "programs, settings files and Default.png together, linked from /usr/bin" in_place

mime_globs() {
  update-mime-database "$unpacked/usr/share/mime" >/dev/null 2>&1 || return 1
  local globs=() glob name matched
  mapfile -t globs < <(sed -n 's/^[0-9]*:application\/x-atcf-deck:\([^:]*\).*/\1/p' "$unpacked/usr/share/mime/globs2")
  ((${#globs[@]})) || { echo "  no globs for application/x-atcf-deck"; return 1; }
  # Each name, then whether it is a deck.
  set -- aal102018.dat yes bwp112014.dat yes eal092018.dat yes fep072008.dat yes \
    cal102018.dat no aal10201.dat no aal102018.txt no notes.dat no
  while (($#)); do
    name=$1 matched=no
    for glob in "${globs[@]}"; do
      # shellcheck disable=SC2053 # the glob is meant as a pattern
      [[ $name == $glob ]] && matched=yes
    done
    [[ $matched == "$2" ]] || { echo "  $name: deck $matched, expected $2"; return 1; }
    shift 2
  done
}
check "the MIME type takes a-, b-, e- and f-deck names and no others" mime_globs

manual_page() {
  local page
  page=$(MANWIDTH=80 man -l "$unpacked/usr/share/man/man1/galewright-deck.1.gz" 2>&1)
  for word in format check verify --version --check --profile --pairs; do
    grep -q -- "$word" <<<"$page" || { echo "  the manual page lacks $word"; return 1; }
  done
}
check "the manual page names the commands and their options" manual_page

completion() {
  # What is typed, then what it completes to.
  bash -c 'source /usr/share/bash-completion/bash_completion
    source "$1"
    shift
    while (($#)); do
      line="galewright-deck $1" expected=$2
      shift 2
      read -ra COMP_WORDS <<<"$line"
      [[ $line == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
      COMPREPLY=()
      _galewright_deck galewright-deck "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      [[ ${COMPREPLY[*]} == "$expected" ]] || { echo "  \"$line\" completes to \"${COMPREPLY[*]}\", not \"$expected\""; exit 1; }
    done' _ "$unpacked/usr/share/bash-completion/completions/galewright-deck" \
    "" "format check verify --version --help" \
    "check --pro" "--profile" \
    "check --lang " "zh en" \
    "verify --format " "text jsonl csv" \
    "check --format " "text jsonl" \
    "format --" "--settings --check --help"
}
check "bash completes the commands and their options" completion

same_bytes() {
  local deck
  for deck in "$root"/tests/data/realdata/wp2014/bwp112014.dat "$root"/tests/data/adecks/aal102018.dat; do
    "$unpacked/usr/bin/galewright-deck" format "$deck" -o "$work/installed.dat" &&
      "$build/bin/galewright-deck" format "$deck" -o "$work/built.dat" &&
      cmp "$work/installed.dat" "$work/built.dat" || { echo "  differs: $deck"; return 1; }
  done
}
check "the unpacked galewright-deck formats real decks to the build tree's bytes" same_bytes

editor_starts() {
  # A user of its own: settings folders in the scratch root.
  mkdir -p "$work/home" && mkdir -m 700 "$work/runtime"
  cp "$root/tests/data/realdata/wp2014/bwp112014.dat" "$work/deck.dat"
  HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data \
    XDG_CACHE_HOME=$work/home/cache XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
    "$unpacked/usr/bin/galewright" "$work/deck.dat" >"$work/editor.log" 2>&1 &
  editor=$!
  # The editor watches the deck it opened for changes on disk: a watch on
  # the deck's inode says the deck was read and shown.
  local inode waited=0 opened=false
  inode=$(printf 'ino:%x ' "$(stat -c %i "$work/deck.dat")")
  while ((waited < 20)) && kill -0 "$editor" 2>/dev/null; do
    if cat /proc/"$editor"/fdinfo/* 2>/dev/null | grep -q "inotify .*$inode"; then
      opened=true
      break
    fi
    sleep 0.5
    waited=$((waited + 1))
  done
  if ! kill -0 "$editor" 2>/dev/null; then
    wait "$editor"
    echo "  the editor ended with status $?:"
    sed 's/^/  /' "$work/editor.log"
    editor=
    return 1
  fi
  kill "$editor"
  wait "$editor" 2>/dev/null || true
  editor=
  sed 's/^/  editor: /' "$work/editor.log"
  $opened || { echo "  the editor did not open the deck within 10 s"; return 1; }
  ! grep -qi 'error\|cannot\|could not' "$work/editor.log"
}
check "the unpacked editor starts offscreen and opens a deck" editor_starts

echo "package: $passed passed, $failed failed"
((failed == 0))
