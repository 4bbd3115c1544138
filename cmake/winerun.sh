#!/bin/sh
# The cross-compiling emulator of the MinGW toolchains: winerun.sh LOADER PREFIX PROGRAM [ARGS...]
# runs a Windows program under Wine, headless, in the Wine prefix PREFIX. The loader is looked up
# at each run, so a build folder configured before Wine was installed still runs under Wine.
loader=$1
prefix=$2
shift 2
# The 32-bit loader gets a 32-bit prefix of its own, as on a 32-bit Windows.
[ "$loader" = wine ] && export WINEARCH=win32
for wine in "/usr/lib/wine/$loader" "/usr/bin/$loader"; do
  if [ -x "$wine" ]; then
    # Wine hands QT_* variables to no Windows program; WINEQT_* arrive as QT_*. The offscreen
    # platform reads fonts only from QT_QPA_FONTDIR: the CJK font's folder, as a Windows path.
    WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= \
      WINEQT_QPA_FONTDIR=${WINEQT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/wqy} exec "$wine" "$@"
  fi
done
echo "winerun.sh: no $loader found (install wine64)" >&2
exit 127
