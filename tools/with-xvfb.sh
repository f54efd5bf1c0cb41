#!/bin/bash
# Runs a command with a private X display, for the Windows programs under
# Wine: starts Xvfb on the first free display number from 99 up, exports
# DISPLAY, runs the command and stops that Xvfb again by its process id,
# whatever the command's end. The command's exit status is the script's.
#
#   with-xvfb.sh [--if-none] [--screen WxH] [--wine PREFIX]... [--] COMMAND [ARGS...]
#
#   --if-none      keep the display already set in DISPLAY, if any
#   --screen WxH   the display's size (default 1280x1024; the editor at
#                  384 PPI needs a desktop at least 2048 pixels tall)
#   --wine PREFIX  warm up this Wine prefix once the display is there (the
#                  first start of a prefix takes seconds; later ones about
#                  half a second), and before the display goes, wait until
#                  its Wine processes have left, so none loses its display
#                  half-way
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
if_none=0
screen=1280x1024
prefixes=()
while [ $# -gt 0 ]; do
  case $1 in
    --if-none) if_none=1; shift ;;
    --screen) screen=$2; shift 2 ;;
    --wine) prefixes+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: with-xvfb.sh [--if-none] [--screen WxH] [--wine PREFIX]... [--] COMMAND [ARGS...]" >&2
  exit 2
fi

xpid=""
finish() {
  for p in ${prefixes[@]+"${prefixes[@]}"}; do WINEPREFIX=$p wineserver -w 2>/dev/null; done
  if [ -n "$xpid" ]; then
    kill "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
  fi
  true
}
trap finish EXIT

if [ $if_none = 0 ] || [ -z "${DISPLAY:-}" ]; then
  # Another program (or another tree's run) may take a number between the
  # look and the start: then the next one is tried.
  disp=99
  while [ -z "$xpid" ]; do
    while [ -e /tmp/.X$disp-lock ] || [ -e /tmp/.X11-unix/X$disp ]; do disp=$((disp + 1)); done
    Xvfb :$disp -screen 0 ${screen}x24 -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 50); do
      [ -e /tmp/.X11-unix/X$disp ] && break
      kill -0 "$xpid" 2>/dev/null || break
      sleep 0.1
    done
    if ! kill -0 "$xpid" 2>/dev/null || [ ! -e /tmp/.X11-unix/X$disp ]; then
      kill "$xpid" 2>/dev/null
      wait "$xpid" 2>/dev/null
      xpid=""
      disp=$((disp + 1))
      [ $disp -lt 200 ] || { echo "with-xvfb: no display could be started" >&2; exit 1; }
    fi
  done
  export DISPLAY=:$disp
fi

for p in ${prefixes[@]+"${prefixes[@]}"}; do
  WINEPREFIX=$p "$here/cmake/wine-run.sh" cmd /c exit >/dev/null 2>&1 || true
done
"$@"
