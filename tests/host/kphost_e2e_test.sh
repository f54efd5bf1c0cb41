#!/bin/bash
# kphost.exe under Wine against the real plugin.
# Usage: kphost_e2e_test.sh WINE_RUN KPHOST_EXE PLUGIN_DLL WORK_DIR
set -u
WINE=$1 KPHOST=$2 PLUGIN=$3 WORK=$4
. "$(dirname "$0")/kphost_lib.sh"
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 1

# The Peak controller follows the input's peak: with amount 179 (~100 %),
# base 0 and tension 0 its maximum is 65536 times the peak.
sox -n -r 44100 -c 2 -b 16 x.wav synth 3 sine 440 vol 0.6
peak=$(sox_peak x.wav)
peak_args=(--dll "$PLUGIN" --wav x.wav --set 0=0 --set 1=179 --set 2=0)
expect_run 0 "" "${peak_args[@]}" --unmute --csv c.csv --out-wav open.wav
grep -q "^plugin: Kestro peak controller" out.txt || fail "summary names no plugin: $(cat out.txt)"
# Construction asks the host for 13, 46, 71, 29 and 33, once each.
grep -q "^host calls: requests 13:1 29:1 33:1 46:1 71:1;" out.txt || fail "requests at construction: $(cat out.txt)"
top=$(csv_max c.csv 5)
awk -v t="$top" -v p="$peak" 'BEGIN {w = 65536 * p; d = t - w; if (d < 0) d = -d; exit !(d <= 0.002 * w + 2)}' ||
  fail "Peak controller maximum $top, expected about 65536 * $peak"
same_audio x.wav open.wav || fail "unmuted output differs from the input"
grep -q "^controller 1 Peak: min [0-9]* max $top\$" out.txt || fail "summary disagrees with the CSV: $(cat out.txt)"

expect_run 0 "" "${peak_args[@]}" --out-wav muted.wav
[ "$(sox_peak muted.wav)" = "0.000000" ] || fail "a fresh instance is not muted"

# State round trip, with the LFO running so that every column moves.
expect_run 0 "" --dll "$PLUGIN" --synth 2 --set 1=200 --set 2=-40 --set 5=120 --set 8=1 --ramp --unmute \
  --state-out s1.bin --csv r1.csv
[ "$(wc -c <s1.bin)" = 42 ] || fail "state is not 42 bytes"
expect_run 0 "" --dll "$PLUGIN" --synth 2 --state-in s1.bin --state-out s2.bin --csv r2.csv
cmp -s s1.bin s2.bin || fail "restored state saves different bytes"
cmp -s r1.csv r2.csv || fail "restored state gives a different CSV"

# --set is checked against the plugin: ten parameters, 0..9, each with its
# range (the plugin stores an out-of-range value as given; kphost says so).
expect_run 2 "kphost: --set 11=5: the plugin has 10 parameters, 0..9" --dll "$PLUGIN" --synth 1 --set 11=5
expect_run 0 "kphost: --set 1=999: outside the range of Peak amount, -256..256" --dll "$PLUGIN" --synth 1 --set 1=999
expect_run 0 "" --dll "$PLUGIN" --synth 1 --set 1=256
grep -q "set 1=" err.txt && fail "a value in range is reported: $(cat err.txt)"

check_ramp "$PLUGIN"
check_short_state "$PLUGIN"

# With a display, the plugin also gets a real (hidden) main window from request 46.
if [ -n "${DISPLAY:-}" ]; then
  expect_run 0 "" --dll "$PLUGIN" --synth 1 --window --unmute
fi

# Concurrency: no tick may see a half-updated Peak section.
expect_run 0 "" --dll "$PLUGIN" --stress 3
cat out.txt

finish
