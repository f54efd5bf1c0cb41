#!/bin/sh
# Registers the folder holding this script as the suite's shared-DLL folder
# in a Wine prefix, as an installer does on Windows: HKCU
# "Software\Corvanti\Shared\Paths", value "Shared DLLs".
# Usage: install-wine.sh WINEPREFIX
set -eu
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 WINEPREFIX" >&2
  exit 2
fi
WINEPREFIX=$(mkdir -p "$1" && cd "$1" && pwd)
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
folder=$(winepath -w "$here" 2>/dev/null | tr -d '\r')
case "$folder" in
  *\\) ;;
  *) folder="$folder\\" ;;
esac
wine reg add 'HKCU\Software\Corvanti\Shared\Paths' /v 'Shared DLLs' /t REG_SZ /d "$folder" /f >/dev/null
wineserver -w
echo "Shared DLLs = $folder (in $WINEPREFIX)"
