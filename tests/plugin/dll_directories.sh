#!/bin/bash
# The shipped DLL exports the plain name CreatePlugInstance, names itself
# KestroPlug.dll in its export directory and imports only system DLLs.
set -euo pipefail
dll="$1"
dump=$(i686-w64-mingw32-objdump -p "$dll")
fail=0
grep -q "^Name .*KestroPlug.dll" <<<"$dump" || { echo "export directory does not name KestroPlug.dll"; fail=1; }
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/{f=1;next} f&&/^[ \t]*\[/{print $NF} f&&/^$/{f=0}' <<<"$dump")
grep -qx "CreatePlugInstance" <<<"$exports" || { echo "no plain CreatePlugInstance export: $exports"; fail=1; }
system="kernel32.dll user32.dll gdi32.dll advapi32.dll ole32.dll oleaut32.dll msvcrt.dll winmm.dll msimg32.dll dwmapi.dll shell32.dll comctl32.dll uxtheme.dll shlwapi.dll imm32.dll version.dll"
while read -r name; do
  lower=$(tr 'A-Z' 'a-z' <<<"$name")
  case " $system " in *" $lower "*) ;; *) echo "imports a non-system DLL: $name"; fail=1 ;; esac
done < <(awk '/DLL Name:/{print $3}' <<<"$dump")
if [ $fail -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit $fail
