#!/bin/bash
# kphost.exe under Wine against the fake plugin: inputs, errors, state, stress.
# Usage: kphost_fake_test.sh WINE_RUN KPHOST_EXE FAKE_DLL NO_EXPORT_DLL WORK_DIR
set -u
WINE=$1 KPHOST=$2 FAKE=$3 NOEXPORT=$4 WORK=$5
. "$(dirname "$0")/kphost_lib.sh"
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 1

# Inputs kphost takes: 16-bit stereo and mono, 24-bit (sox writes it extensible),
# 8- and 32-bit integer, 32- and 64-bit float.
sox -n -r 44100 -c 2 -b 16 s16.wav synth 1 sine 440 vol 0.5
sox -n -r 22050 -c 1 -b 16 m16.wav synth 1 sine 330 vol 0.25
sox -n -r 48000 -c 2 -b 24 s24.wav synth 1 sine 440 vol 0.7
sox -n -r 44100 -c 2 -e float -b 32 f32.wav synth 1 sine 440 vol 0.4
sox -n -r 44100 -c 2 -b 8 u8.wav synth 1 sine 440 vol 0.6
sox -n -r 44100 -c 2 -b 32 s32.wav synth 1 sine 440 vol 0.8
sox -n -r 96000 -c 2 -e float -b 64 f64.wav synth 1 sine 440 vol 0.3
for f in s16 m16 s24 f32 u8 s32 f64; do
  expect_run 0 "" --dll "$FAKE" --wav $f.wav --unmute --out-wav $f-out.wav
  [ "$rc" = 0 ] || continue
  want=$(sox_peak $f.wav)
  got=$(awk '/^input peak:/ {gsub(/[()]/, "", $5); print $5}' out.txt)
  awk -v a="$want" -v b="$got" 'BEGIN {d = a - b; exit !(d < 2e-5 && d > -2e-5)}' ||
    fail "$f: input peak $got, sox says $want"
  if [ $f = m16 ]; then
    sox m16.wav -c 2 m16-stereo.wav && same_audio m16-stereo.wav m16-out.wav || fail "m16: output is not the input on both channels"
  elif [ $f = s32 ] || [ $f = f64 ]; then
    # More precision than the single floats audio travels in: equal within those.
    diff=$(sox -m -v 1 $f.wav -v -1 $f-out.wav -n stat 2>&1 | awk '/^Maximum amplitude/ {print $3}')
    awk -v d="$diff" 'BEGIN {exit !(d < 1e-6)}' || fail "$f: output differs from the input by $diff"
  else
    same_audio $f.wav $f-out.wav || fail "$f: unmuted output differs from the input"
  fi
done
expect_run 0 "" --dll "$FAKE" --wav s16.wav --out-wav muted.wav
[ "$(sox_peak muted.wav)" = "0.000000" ] || fail "muted output is not silent"
grep -q "^output peak: -inf dBFS (0.000000)" out.txt || fail "muted run's summary: $(cat out.txt)"

# Inputs kphost refuses, each with its reason.
printf 'this is not a wave file at all\n' >text.wav
sox -n -r 8000 -c 1 -e a-law alaw.wav synth 0.1 sine 440
sox -n -r 44100 -c 3 -b 16 c3.wav synth 0.1 sine 440
cp s16.wav huge-rate.wav  # 4000000000 Hz in the fmt chunk
printf '\x00\x28\x6b\xee' | dd of=huge-rate.wav bs=1 seek=24 conv=notrunc 2>/dev/null
head -c 1000 s16.wav >cut.wav
head -c 36 s16.wav >nodata.wav
expect_run 1 "kphost: cannot open 'missing.wav': No such file or directory" --dll "$FAKE" --wav missing.wav
expect_run 1 "kphost: cannot read 'text.wav': not a RIFF/WAVE file" --dll "$FAKE" --wav text.wav
expect_run 1 "kphost: cannot read 'alaw.wav': unsupported format tag 0x0006" --dll "$FAKE" --wav alaw.wav
expect_run 1 "kphost: cannot read 'c3.wav': more than 2 channels (3)" --dll "$FAKE" --wav c3.wav
expect_run 1 "kphost: cannot read 'huge-rate.wav': sample rate 4000000000 Hz is outside 1 Hz..768 kHz" --dll "$FAKE" --wav huge-rate.wav
expect_run 1 "kphost: cannot read 'cut.wav': truncated data chunk" --dll "$FAKE" --wav cut.wav
expect_run 1 "kphost: cannot read 'nodata.wav': no data chunk" --dll "$FAKE" --wav nodata.wav

# Plugins kphost cannot use.
printf 'MZ but not really a library' >broken.dll
expect_run 1 "has no export \"CreatePlugInstance\"" --dll "$NOEXPORT" --synth 1
expect_run 1 "kphost: cannot load 'broken.dll': " --dll broken.dll --synth 1
expect_run 1 "kphost: cannot load 'nowhere.dll': " --dll nowhere.dll --synth 1
# Without --dll, kphost loads KestroPlug.dll from its own folder.
mkdir -p alone beside && cp "$KPHOST" alone/kphost.exe && cp "$KPHOST" beside/kphost.exe &&
  cp "$FAKE" beside/KestroPlug.dll || fail "cannot set up the default-plugin folders"
KPHOST=alone/kphost.exe expect_run 1 "alone\\KestroPlug.dll': " --synth 1
KPHOST=beside/kphost.exe expect_run 0 "" --synth 1
grep -q "^plugin: Fake peak plug" out.txt || fail "the default plugin was not the one beside kphost.exe"
expect_run 2 "kphost: unknown option '--frobnicate'" --frobnicate

# CSV: one row per tick; the song position is the tick number.
expect_run 0 "" --dll "$FAKE" --synth 2 --unmute --csv c.csv --png p.png
grep -q "^host calls: requests 13:1 29:1 33:1 46:1 71:1; 0 parameter changes, 0 hints, [1-9][0-9]* controller changes" out.txt ||
  fail "host calls: $(cat out.txt)"
rows=$(($(wc -l <c.csv) - 1))
[ "$rows" = 384 ] || fail "2 s at 120 BPM and 96 PPQ gave $rows rows, not 384"
awk -F, 'NR > 1 && ($2 != NR - 2 || $3 != NR - 2) {bad = 1} END {exit bad}' c.csv || fail "tick or position column is off"
# The plot of that run: a PNG of 1200 x 400 pixels.
[ "$(head -c 24 p.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a0000000d49484452000004b000000190 ] ||
  fail "p.png is not a PNG of 1200 x 400: $(head -c 24 p.png | od -An -tx1)"
expect_run 1 "kphost: cannot write 'no/such/dir/p.png'" --dll "$FAKE" --synth 1 --png no/such/dir/p.png

# State round trip: the same 42 bytes and the same controller curves.
expect_run 0 "" --dll "$FAKE" --synth 1 --set 1=200 --set 2=-40 --unmute --ramp --state-out s1.bin --csv r1.csv
[ "$(wc -c <s1.bin)" = 42 ] || fail "state is not 42 bytes"
expect_run 0 "" --dll "$FAKE" --synth 1 --state-in s1.bin --state-out s2.bin --csv r2.csv
cmp -s s1.bin s2.bin || fail "restored state saves different bytes"
cmp -s r1.csv r2.csv || fail "restored state gives a different CSV"

check_ramp "$FAKE"
check_short_state "$FAKE"

# Stress: a plugin that updates under the lock passes; one that does not is caught.
expect_run 0 "" --dll "$FAKE" --stress 1
KP_FAKEPLUG_TORN=1 expect_run 3 "a tick saw a half-updated Peak section" --dll "$FAKE" --stress 1

finish
