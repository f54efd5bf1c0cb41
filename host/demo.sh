#!/bin/bash
# The demo: kphost.exe from dist/ runs the plugin on 10 seconds of a
# synthesised drum pattern at 120 BPM (or on DEMO_WAV=file), unmuted, with the
# Peak amount at 100 % (parameter 1 = 179) and an LFO amount set (parameter
# 5 = 128, so the LFO row moves too), writes the controller curves to
# out/demo/controllers.csv and their plot to out/demo/controllers.png, and
# prints its summary. Then the live editor: kphost shows it in a window
# with the drum pattern playing and saves its pixels after a few seconds to
# out/demo/editor.png, and once more at 144 PPI (a Wine prefix of its own
# under build/) to out/demo/editor@144.png; without an X display a private
# Xvfb runs for the whole demo and is stopped again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
wine="$root/cmake/wine-run.sh"
dist="${KP_DIST:-$root/dist}"
[ -n "${DISPLAY:-}" ] || exec bash "$root/tools/with-xvfb.sh" --wine "${WINEPREFIX:-$root/build/wineprefix}" --wine "$root/build/wineprefix-144" -- bash "$0" "$@"
out="$root/out/demo"
for f in kphost.exe KestroPlug.dll; do
  if [ ! -f "$dist/$f" ]; then
    echo "demo: $dist/$f is missing; run 'make dist' first" >&2
    exit 1
  fi
done
mkdir -p "$out"
if [ -n "${DEMO_WAV:-}" ]; then
  if [ ! -f "$DEMO_WAV" ]; then
    echo "demo: cannot open '$DEMO_WAV'" >&2
    exit 1
  fi
  input=(--wav "$(cd "$(dirname "$DEMO_WAV")" && pwd)/$(basename "$DEMO_WAV")")
  echo "demo: $DEMO_WAV through the plugin"
else
  input=(--synth 10 --bpm 120)
  echo "demo: 10 s of a drum pattern at 120 BPM through the plugin"
fi
cd "$out"
"$wine" "$dist/kphost.exe" --dll "$dist/KestroPlug.dll" "${input[@]}" --unmute --set 1=179 --set 5=128 \
  --csv controllers.csv --png controllers.png --out-wav output.wav --state-out state.bin | tr -d '\r'
echo "demo: controller curves in out/demo/controllers.csv ($(($(wc -l <controllers.csv) - 1)) ticks)"
echo "demo: plot of the run in out/demo/controllers.png"

editor_args=(--dll "$dist/KestroPlug.dll" "${input[@]}" --unmute --set 1=179 --set 5=128 --editor --after 4)
"$wine" "$dist/kphost.exe" "${editor_args[@]}" --snapshot editor.png | tr -d '\r' | grep -E '^(editor|snapshot):'
ppi_prefix="$root/build/wineprefix-144"
bash "$root/host/wine-ppi-prefix.sh" "$ppi_prefix" 144
WINEPREFIX="$ppi_prefix" "$wine" "$dist/kphost.exe" "${editor_args[@]}" --ppi 144 --snapshot editor@144.png |
  tr -d '\r' | grep -E '^(editor|snapshot):'
echo "demo: the editor after 4 s of the pattern in out/demo/editor.png and out/demo/editor@144.png"
