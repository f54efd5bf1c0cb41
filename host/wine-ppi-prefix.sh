#!/bin/bash
# Makes (once) a Wine prefix whose display runs at PPI pixels per inch, for
# running the editor at another scale: wine-ppi-prefix.sh PREFIX PPI.
# Then: WINEPREFIX=PREFIX wine kphost.exe --editor --ppi PPI ...
set -euo pipefail
prefix=$1 ppi=$2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/.kp-logpixels-$ppi" ]; then
  mkdir -p "$prefix"
  [ -f "$prefix/system.reg" ] || wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ppi" /f >/dev/null 2>&1
  wineserver -w
  touch "$prefix/.kp-logpixels-$ppi"
fi
