#!/usr/bin/env bash
# The Windows installer as a mill deploys it, under Wine: a silent install (/S) into a fresh
# prefix puts the programs into Program Files, a Start-menu entry and the .heb association (with
# "打开方式" for .wif) in place; opening a .heb through the association starts the installed
# editor on it; the silent uninstall removes the program and the association and leaves the
# editor's settings.
# usage: installer_end_to_end.sh x86_64|i686 SETUP.exe WORKDIR (run from the source folder)
set -euo pipefail
arch=$1
setup=$2
work=$3
program=examples/twill8.heb
[ -f "$program" ] || { echo "run from the source folder" >&2; exit 2; }

fail() {
  echo "installer end to end: FAILED: $*" >&2
  exit 1
}
. tests/windows/findwindow.sh

rm -rf "$work"
mkdir -p "$work/files"
cp "$program" "$work/files/"
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
loader=wine64
if [ "$arch" = i686 ]; then loader=wine; export WINEARCH=win32; fi
wine=/usr/lib/wine/$loader
[ -x "$wine" ] || wine=/usr/bin/$loader
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r -t 30 xvfb_pid_line <&3 || fail "Xvfb did not start"
read -r -t 30 display <&3 || fail "Xvfb did not start"
xvfb_pid=${xvfb_pid_line#pid }
export DISPLAY=:$display
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
openbox >/dev/null 2>&1 &

timeout 180 "$wine" wineboot --init >/dev/null 2>&1 || fail "wine cannot start"

# reg KEY [ARGS...]: the query's output without CRs, empty when the key or value is missing
# (Wine's reg writes that error to standard output). Right after an install a query in a new
# prefix has once come back empty for a value that was there: a failed query is asked again.
reg() {
  local out
  for _ in 1 2 3; do
    if out=$(timeout 60 "$wine" reg query "$@" 2>/dev/null); then
      tr -d '\r' <<<"$out"
      return 0
    fi
  done
}
# Waits until every program of the prefix has ended (an NSIS uninstaller runs on as a copy).
settle() {
  timeout 120 "$wineserver" -w || fail "a program of the prefix did not end"
}

timeout 180 "$wine" "$setup" /S || fail "the silent install failed"
settle
dir=$WINEPREFIX/drive_c/Program\ Files/Tessara
for file in tessara.exe tessara-cli.exe uninstall.exe README-Windows.txt LICENSE.txt \
  docs/hardware.md examples/twill8.heb licenses/README.txt; do
  [ -f "$dir/$file" ] || fail "no $file in Program Files\\Tessara"
done
menu=$(find "$WINEPREFIX/drive_c" -name Tessara.lnk -path '*Start Menu*')
[ -n "$menu" ] || fail "no Start-menu entry"
echo "installer end to end: Start-menu entry ${menu#"$WINEPREFIX"/}"
grep -q 'Tessara.heb' <<<"$(reg 'HKCR\.heb' /ve)" || fail ".heb is not a Tessara program file"
command=$(reg 'HKCR\Tessara.heb\shell\open\command' /ve)
grep -qF '"C:\Program Files\Tessara\tessara.exe" "%1"' <<<"$command" || fail "open command: $command"
grep -qF 'tessara.exe",0' <<<"$(reg 'HKCR\Tessara.heb\DefaultIcon' /ve)" || fail "no .heb icon"
grep -q 'Tessara.wif' <<<"$(reg 'HKCR\.wif\OpenWithProgids')" || fail "no 打开方式 for .wif"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessara'
grep -q 'DisplayName.*Tessara' <<<"$(reg "$uninstall")" || fail "not in Apps & Features"
echo "installer end to end: installed, with the association"

# Opening the file as Explorer does: through its association.
timeout 120 "$wine" start /unix "$work/files/twill8.heb" >/dev/null 2>&1 &
window=$(find_window 'twill8\.heb' 90) || fail "the association did not open the program in the editor"
echo "installer end to end: title: $(xdotool getwindowname "$window")"
xdotool windowactivate --sync "$window"
xdotool key alt+F4
settle
[ -n "$(reg 'HKCU\SOFTWARE\Zembo.Ruel\Tessara')" ] || fail "the editor stored no settings"

timeout 180 "$wine" "C:\\Program Files\\Tessara\\uninstall.exe" /S || fail "the silent uninstall failed"
settle
[ ! -e "$dir" ] || fail "Program Files\\Tessara is still there: $(find "$dir")"
[ -z "$(find "$WINEPREFIX/drive_c" -name Tessara.lnk)" ] || fail "the Start-menu entry is still there"
for key in 'HKCR\.heb' 'HKCR\Tessara.heb' 'HKCR\Tessara.wif' "$uninstall"; do
  [ -z "$(reg "$key")" ] || fail "$key is still there"
done
[ -n "$(reg 'HKCU\SOFTWARE\Zembo.Ruel\Tessara')" ] || fail "the uninstall removed the settings"
echo "installer end to end: passed"
