#!/usr/bin/env bash
# The Windows zip as a mill installs it, under Wine with the windows platform on a virtual display:
# unpacked into an empty Wine prefix with the stand-in bridge library as USBIOX.DLL beside the
# program, tessara.exe opens examples\twill8.heb from its command line, downloads it into the
# simulated chip through the download dialog, and at exit leaves its settings as registry DWORDs.
# usage: editor_end_to_end.sh x86_64|i686 ZIP STANDIN_DLL WORKDIR (run from the source folder);
# the stand-in is of the zip's architecture.
set -euo pipefail
arch=$1
zip=$2
standin=$3
work=$4
program=examples/twill8.heb
[ -f "$program" ] || { echo "run from the source folder" >&2; exit 2; }

fail() {
  echo "editor end to end: FAILED: $*" >&2
  exit 1
}
. tests/windows/findwindow.sh

rm -rf "$work"
mkdir -p "$work"
unzip -q "$zip" -d "$work"
app=$(echo "$work"/tessara-*-win*)
cp "$standin" "$app/USBIOX.DLL"

export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
export TESSARA_STANDIN_SIM=":$work/chip.bin"
unset TESSARA_BRIDGE
loader=wine64
if [ "$arch" = i686 ]; then loader=wine; export WINEARCH=win32; fi
wine=/usr/lib/wine/$loader
[ -x "$wine" ] || wine=/usr/bin/$loader
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

# A display of its own: Xvfb picks a free number and writes it to the pipe.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r -t 30 xvfb_pid_line <&3 || fail "Xvfb did not start"
read -r -t 30 display <&3 || fail "Xvfb did not start"
xvfb_pid=${xvfb_pid_line#pid }
export DISPLAY=:$display
editor=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null
  "$wineserver" -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
openbox >/dev/null 2>&1 &

mkdir -p "$WINEPREFIX"
"$wineserver" -p
timeout 180 "$wine" wineboot --init >/dev/null 2>&1 || fail "wine cannot start"

version=$(timeout 60 "$wine" "$app/tessara.exe" --version | tr -d '\r' | head -n 1)
[[ "$version" == "tessara (Tessara) "* ]] || fail "tessara.exe --version printed '$version'"
echo "editor end to end: $version"

# The editor would speak the language of the system, which under Wine follows the host's locale:
# the checks below read the Chinese texts.
timeout 180 "$wine" "$app/tessara.exe" --lang zh 'examples\twill8.heb' >"$work/editor.log" 2>&1 &
editor=$!
if ! window=$(find_window 'twill8\.heb' 90); then
  echo "editor end to end: the editor $(kill -0 "$editor" 2>/dev/null && echo 'still runs' || echo 'ended'), its output:" >&2
  tail -n 20 "$work/editor.log" >&2 || true
  echo "editor end to end: windows on the display:" >&2
  xdotool search --name '.' 2>/dev/null | while read -r w; do xdotool getwindowname "$w" 2>/dev/null; done | sort -u >&2 || true
fi
[ -n "$window" ] || fail "no editor window with the program's name in its title"
title=$(xdotool getwindowname "$window")
echo "editor end to end: title: $title"
case "$title" in
  "Tessara 多臂纹版编辑器 - [examples\\twill8.heb]") ;;
  *) fail "title '$title'" ;;
esac

# Ctrl+D opens the download dialog; Enter, its OK command, starts the download (24C512).
# On a loaded machine the window may take a key before it reads the keyboard: the key is sent
# again until the dialog is there.
dialog=
for _ in $(seq 10); do
  xdotool windowactivate --sync "$window"
  xdotool key ctrl+d
  dialog=$(find_window '^下载$' 6) && break
done
[ -n "$dialog" ] || fail "no download dialog"
size=$(stat -c %s "$program")
# Enter during a download changes nothing, so a lost key is simply sent again.
for i in $(seq 300); do
  if [ $((i % 25)) = 1 ]; then
    xdotool windowactivate --sync "$dialog"
    xdotool key Return
  fi
  [ -f "$work/chip.bin" ] && [ "$(stat -c %s "$work/chip.bin")" -eq 65536 ] \
    && cmp -s -n "$size" "$program" "$work/chip.bin" && break
  sleep 0.2
done
cmp -s -n "$size" "$program" "$work/chip.bin" || fail "the simulated chip does not hold the program"
echo "editor end to end: the simulated 24C512 holds the program"

# Close the dialog, then the editor, as the user would: the settings are saved at exit.
xdotool key Escape
xdotool windowactivate --sync "$window"
xdotool key alt+F4
wait "$editor" || fail "the editor did not end cleanly"
editor=
settings=$(timeout 60 "$wine" reg query 'HKCU\SOFTWARE\Zembo.Ruel\Tessara' | tr -d '\r')
echo "$settings"
for value in App_bMaxmized nInitLoopCount nInitWeiCount nChipType; do
  grep -qE "^ +$value +REG_DWORD +0x" <<<"$settings" || fail "$value is not stored as a DWORD"
done
echo "editor end to end: passed"
