#!/usr/bin/env bash
# The setup program as a forecaster meets it, under Wine in a fresh prefix:
# a silent install for the current user; the installed galewright-deck.exe
# formats the real decks to the Linux build's bytes; the installed editor,
# on a virtual display, opens a deck whose folder and name are Chinese,
# saves it over itself (Ctrl+S and the save dialog) and closes; the uninstaller then leaves nothing behind but the
# settings files the user changed and the user's own Maps.ini.
# usage: setup_test.sh SETUP-EXE LINUX-TOOL DATA
set -uo pipefail
setup=$1 linux=$2 data=$3
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d "${TMPDIR:-/tmp}/galewright-setup-test-XXXXXX")
# Wine puts the user's desktop at $HOME: a desktop shortcut must not land
# in the real one.
export WINEPREFIX=$work/prefix HOME=$work/home
mkdir -p "$HOME"
trap 'wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

timeout 300 wine wineboot -i >/dev/null 2>&1 || { echo "Wine cannot start here"; exit 1; }
unixPath() { winepath -u "$1" 2>/dev/null; }
localAppData=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
installed=$(unixPath "$localAppData\\Programs\\Galewright")
startMenu=$(unixPath "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")

# ---- Install -------------------------------------------------------------
wine "$setup" /S || fail "the setup program exits with $?"
wineserver -w
for file in galewright.exe galewright-deck.exe uninstall.exe Qt6Core.dll platforms/qwindows.dll \
  Method.set Width.set Default.png LICENSE.txt; do
  [[ -f $installed/$file ]] || fail "not installed: $file"
done
[[ -f $startMenu/Galewright/Galewright.lnk ]] || fail "no Start-menu entry"
[[ -n $(find "$HOME" -name 'Galewright.lnk' 2>/dev/null) ]] || fail "no desktop shortcut"
wine reg query 'HKCU\Software\Classes\.dat\OpenWithProgids' 2>/dev/null | grep -q Galewright ||
  fail "no \"open with\" entry for .dat files"
# The extension's own program is left as it was: none.
if wine reg query 'HKCU\Software\Classes\.dat' /ve 2>/dev/null | grep -q Galewright; then
  fail ".dat was taken over"
fi

# ---- The installed command line --------------------------------------------
mapfile -t decks < <(find "$data/realdata" -type f -name '*.dat' | LC_ALL=C sort)
for deck in "${decks[@]}"; do
  "$linux" format "$deck" >"$work/linux.out" 2>/dev/null
  wine "$installed/galewright-deck.exe" format "$deck" >"$work/windows.out" 2>/dev/null
  cmp -s "$work/linux.out" "$work/windows.out" || fail "format ${deck#"$data"/}: not the Linux bytes"
done

# ---- The installed editor ----------------------------------------------------
folder=$WINEPREFIX/drive_c/台风资料
mkdir -p "$folder"
deck=${decks[0]}
cp "$deck" "$folder/山竹.dat"
"$linux" format "$deck" >"$work/expected.dat"
editorLog=$work/editor.log
# Wine's desktop takes the display it was started with: none so far.
wineserver -k >/dev/null 2>&1
(
  cd "$installed" && xvfb-run -a -s "-screen 0 1280x900x24" sh -c '
    wine galewright.exe "C:\\台风资料\\山竹.dat" &
    editor=$!
    # Up to a minute for the window, whose caption names the deck.
    window=
    for _ in $(seq 120); do
      window=$(xdotool search --name "山竹.dat" 2>/dev/null | head -n 1)
      [ -n "$window" ] && break
      sleep 0.5
    done
    [ -n "$window" ] || { echo "no editor window"; kill $editor; exit 1; }
    echo "caption: $(xdotool getwindowname "$window")"
    sleep 2
    # No window manager runs on the virtual display: the window is given
    # the keyboard directly.
    xdotool windowfocus --sync "$window"
    sleep 1
    xdotool key ctrl+s
    sleep 4
    # The save dialog proposes the deck itself, which is saved over without
    # a question: it is the deck that was read.
    xdotool key Return
    sleep 4
    xdotool windowfocus --sync "$window" key alt+F4
    for _ in $(seq 60); do
      kill -0 $editor 2>/dev/null || exit 0
      sleep 0.5
    done
    echo "the editor did not close"
    kill $editor
    exit 1
  '
) >"$editorLog" 2>&1 || fail "the editor: $(tr '\n' ' ' <"$editorLog")"
grep -q "caption: .*台风资料.*山竹.dat" "$editorLog" || fail "the caption does not name the deck: $(cat "$editorLog")"
cmp -s "$folder/山竹.dat" "$work/expected.dat" || fail "the saved deck is not the formatted deck"
leftovers=$(find "$folder" -mindepth 1 ! -name 山竹.dat)
[[ -z $leftovers ]] || fail "left beside the deck: $leftovers"
wineserver -w

# ---- Uninstall -------------------------------------------------------------
# The user changed one settings file and made a list of maps: both stay.
printf '\r\n' >>"$installed/Track.set"
printf '[List]\r\n0="C:\\maps\\pacific.png"\r\n' >"$installed/Maps.ini"
wine "$installed/uninstall.exe" /S || fail "the uninstaller exits with $?"
wineserver -w
left=$(cd "$installed" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
[[ $left == "./Maps.ini ./Track.set " ]] || fail "left after uninstalling: $left"
[[ ! -e $startMenu/Galewright ]] || fail "the Start-menu entry stays"
[[ -z $(find "$HOME" -name 'Galewright.lnk' 2>/dev/null) ]] || fail "the desktop shortcut stays"
if wine reg query 'HKCU\Software\Classes\Galewright.Deck' >/dev/null 2>&1; then
  fail "the deck type stays in the registry"
fi

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "setup program: installed, used and removed"
