#!/bin/bash
# The demo: kphost.exe from dist/ runs the plugin on 10 seconds of a
# synthesised drum pattern at 120 BPM (or on DEMO_WAV=file), unmuted, with the
# Peak amount at 100 % (parameter 1 = 179) and an LFO amount set (parameter
# 5 = 128, so the LFO row moves too), writes the controller curves to
# out/demo/controllers.csv and their plot to out/demo/controllers.png, and
# prints its summary. kphost stays headless, so no X display is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
wine="$root/cmake/wine-run.sh"
dist="${KP_DIST:-$root/dist}"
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
