#!/bin/bash
# A host that returns from main with the plugin still loaded must end
# cleanly: status 0, no complaint of Wine's checking heap and no exception
# on the way out (the loader swallows one raised in a library's detach, so
# only its report shows it), with the editor closed before the instance
# went and with it still shown.
# Usage: exit_at_process_end.sh WINE_RUN PROBE_EXE
set -u
wine=$1 probe=$2
fail=0 passed=0
for mode in closed shown; do
  err=$(WINEDEBUG=warn+heap,warn+seh "$wine" "$probe" "$mode" 2>&1 >/dev/null)
  rc=$?
  heap=$(grep -E '(err|warn):heap' <<<"$err" | head -5)
  fault=$(grep -E 'seh:.*EXCEPTION_|[Uu]nhandled (page fault|exception)' <<<"$err" | head -5)
  if [ $rc -ne 0 ] || [ -n "$heap" ] || [ -n "$fault" ]; then
    echo "$mode: status $rc"
    [ -n "$heap" ] && echo "$heap"
    [ -n "$fault" ] && echo "$fault"
    fail=$((fail + 1))
  else
    passed=$((passed + 1))
  fi
done
echo "$passed passed, $fail failed"
[ $fail -eq 0 ]
