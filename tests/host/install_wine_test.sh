#!/bin/bash
# host/install-wine.sh against stand-ins for the Wine tools: it must create
# the prefix when missing and write the folder that holds the script, as a
# Windows path ending in "\", to HKCU\Software\Corvanti\Shared\Paths "Shared DLLs".
# Usage: install_wine_test.sh INSTALL_SCRIPT WORK_DIR
set -u
SCRIPT=$1 WORK=$2
rm -rf "$WORK" && mkdir -p "$WORK/bin" "$WORK/my dist" && cd "$WORK" || exit 1
cp "$SCRIPT" "my dist/install-wine.sh"
cat >bin/wine <<'STUB'
#!/bin/sh
printf '%s|' "$WINEPREFIX" "$@" >>"$LOG"; echo >>"$LOG"
STUB
cat >bin/wineboot <<'STUB'
#!/bin/sh
echo "wineboot $*" >>"$LOG"; : >"$WINEPREFIX/system.reg"
STUB
cat >bin/wineserver <<'STUB'
#!/bin/sh
exit 0
STUB
cat >bin/winepath <<'STUB'
#!/bin/sh
[ "$1" = -w ] && printf 'Z:%s\n' "$2" | tr / '\\'
STUB
chmod +x bin/*
export LOG=$WORK/log PATH="$WORK/bin:$PATH"
failures=0
check() { "$@" || { echo "FAIL: $*" >&2; failures=$((failures + 1)); }; }

bash "my dist/install-wine.sh" "$WORK/prefix" >out.txt 2>&1
check test $? = 0
want="$WORK/prefix|reg|add|HKCU\\Software\\Corvanti\\Shared\\Paths|/v|Shared DLLs|/t|REG_SZ|/d|Z:$(printf '%s' "$WORK/my dist" | tr / '\\')\\|/f|"
check grep -qF "wineboot -i" log
check grep -qxF -- "$want" log

# An existing prefix is not booted again; no prefix argument is an error.
: >log
bash "my dist/install-wine.sh" "$WORK/prefix" >/dev/null 2>&1
check test "$(grep -c wineboot log)" = 0
check grep -qxF -- "$want" log
bash "my dist/install-wine.sh" >/dev/null 2>&1
check test $? = 2

[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures != 0))
