# Shared helpers of the kphost shell tests. Expects WINE and KPHOST set.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run ARGS...: runs kphost.exe, leaving stdout in out.txt, stderr in err.txt, status in $rc.
run() {
  "$WINE" "$KPHOST" "$@" >out.txt 2>err.txt
  rc=$?
  tr -d '\r' <out.txt >out.tmp && mv out.tmp out.txt
  tr -d '\r' <err.txt >err.tmp && mv err.tmp err.txt
}

# expect_run WANT_RC TEXT ARGS...: the run exits WANT_RC and its stderr holds TEXT.
expect_run() {
  local want=$1 text=$2
  shift 2
  run "$@"
  if [ "$rc" != "$want" ]; then
    fail "kphost $* exited $rc, expected $want; stderr: $(cat err.txt)"
  elif [ -n "$text" ] && ! grep -qF -- "$text" err.txt; then
    fail "kphost $*: stderr lacks '$text'; it says: $(cat err.txt)"
  fi
}

# Largest absolute sample of a WAV, as sox measures it.
sox_peak() {
  sox "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ {mx = $3} /^Minimum amplitude/ {mn = $3}
    END {if (mn < 0) mn = -mn; print (mx > mn ? mx : mn)}'
}

# same_audio A B: both WAVs hold the same samples (compared as 32-bit float).
same_audio() {
  sox "$1" -t raw -e float -b 32 a.raw && sox "$2" -t raw -e float -b 32 b.raw && cmp -s a.raw b.raw
}

# Largest value of a CSV column (1-based), header skipped.
csv_max() {
  awk -F, -v c="$2" 'NR > 1 && (m == "" || $c + 0 > m) {m = $c + 0} END {print m}' "$1"
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# Largest change of a CSV column between consecutive rows.
csv_max_step() {
  awk -F, -v c="$2" 'NR > 2 {d = $c - p; if (d < 0) d = -d; if (d > m) m = d} NR > 1 {p = $c} END {print m + 0}' "$1"
}

# check_ramp DLL: --ramp (through the saved state) limits the Peak controller
# to 8192 per tick, which the drum pattern exceeds without it.
check_ramp() {
  expect_run 0 "" --dll "$1" --synth 2 --unmute --csv free.csv
  expect_run 0 "" --dll "$1" --synth 2 --unmute --ramp --csv ramp.csv
  local free ramp
  free=$(csv_max_step free.csv 5)
  ramp=$(csv_max_step ramp.csv 5)
  [ "$free" -gt 8192 ] || fail "without --ramp the Peak controller never jumped (largest step $free)"
  [ "$ramp" -le 8192 ] || fail "with --ramp the Peak controller stepped by $ramp"
  [ "$ramp" -gt 0 ] || fail "with --ramp the Peak controller never moved"
}

# check_short_state DLL: a state file too short to restore changes nothing.
check_short_state() {
  printf '0123456789' >short.bin
  expect_run 0 "" --dll "$1" --synth 0.5 --state-out fresh.bin
  expect_run 0 "" --dll "$1" --synth 0.5 --state-in short.bin --state-out after.bin
  cmp -s fresh.bin after.bin || fail "a 10-byte state file changed the plugin's state"
}
