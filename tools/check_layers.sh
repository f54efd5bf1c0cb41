#!/bin/bash
# Fails when a file includes from a floor above its own, or breaks one of the
# layering rules that go with the floors:
#   - a folder includes only folders of a lower floor (or of its own, lower in
#     the order below); subfolders of graphics/ and controls/ are floors too;
#   - outside fontvault/, only the font cache's API header is included, and
#     fontvault/ itself stands alone on base/;
#   - an internal header (*_p.h) is included only from its own folder;
#   - only Win32 files (*_win.cpp, *_win.h, *_wintest.cpp, fontvault/dll/, host/) and
#     base/WinApi.h reach <windows.h>, and only through base/WinApi.h;
#   - a header of the tests is included only from the tests.
# An include by plain name ("X.h", "sub/X.h") is resolved as the compiler
# finds it: beside the including file, from the root, or else through a
# folder the build adds to the include path (the file of that name nearest
# to the including one), and the rules hold for the file it finds.
# Usage: check_layers.sh [source root]
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

# Rank of a path: the most specific prefix wins. Equal ranks may not include
# each other unless they are the same folder.
ranks='
base/ 0
dsp/ 10
fontvault/ 11
framework/ 20
graphics/ 30
graphics/vector/ 31
graphics/surface/ 32
graphics/draw/ 33
graphics/frames/ 34
text/ 40
controls/ 50
controls/base/ 51
controls/wheels/ 52
controls/labels/ 53
controls/buttons/ 54
controls/menus/ 55
controls/panels/ 56
controls/forms/ 57
plugin/ 60
engine/ 70
editor/ 71
product/ 80
host/ 90
tools/ 90
gallery/ 90
bench/ 90
tests/ 99
'

rank_of() {
  local path=$1 best=-1 bestlen=0 prefix rank
  folder=-
  while read -r prefix rank; do
    [ -z "$prefix" ] && continue
    if [[ $path == "$prefix"* ]] && [ ${#prefix} -gt $bestlen ]; then
      best=$rank
      bestlen=${#prefix}
      folder=$prefix
    fi
  done <<<"$ranks"
  echo "$best $folder"
}

fail=0
report() {
  echo "layering: $1"
  fail=1
}

files=$(git ls-files '*.h' '*.cpp' 2>/dev/null || find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||')

# Every file by its name, for includes that name a file by the end of its path.
declare -A by_name
for p in $files; do by_name[${p##*/}]+="$p "; done

# Sets found to the file that #include "Inc" in File reaches, or to nothing
# when it is none of the tree's (a generated or a system header).
resolve() {
  local f=$1 inc=$2 dir=. c best="" bestlen=-1 n
  [[ $f == */* ]] && dir=${f%/*}
  found=""
  if [ -f "$dir/$inc" ]; then
    c="$dir/$inc"
    [[ $c == *..* ]] && c=$(realpath -m --relative-to=. "$c")
    found=${c#./}
    return
  fi
  if [ -f "$inc" ]; then
    found=$inc
    return
  fi
  for c in ${by_name[${inc##*/}]:-}; do
    [[ $c == *"/$inc" ]] || continue
    # The longest folder prefix shared with the including file wins.
    n=0
    local a=$f b=$c
    while [[ $a == */* && $b == */* && ${a%%/*} == "${b%%/*}" ]]; do
      n=$((n + 1))
      a=${a#*/}
      b=${b#*/}
    done
    if [ $n -gt $bestlen ]; then
      best=$c
      bestlen=$n
    fi
  done
  found=$best
}

for f in $files; do
  read -r frank ffolder <<<"$(rank_of "$f")"
  [ "$frank" = -1 ] && continue
  while IFS= read -r line; do
    inc=${line#*\"}
    inc=${inc%%\"*}
    resolve "$f" "$inc"
    [ -z "$found" ] && continue
    inc=$found
    if [[ $inc == tests/* && $f != tests/* ]]; then
      report "$f includes $inc, a header of the tests"
    fi
    read -r irank ifolder <<<"$(rank_of "$inc")"
    [ "$irank" = -1 ] && continue
    if [ "$ifolder" != "$ffolder" ] && [[ $ffolder != "$ifolder"* ]]; then
      if [ "$irank" -ge "$frank" ] && [ "$frank" -lt 90 ]; then
        report "$f includes $inc, which lies on a floor above its own"
      elif [ "$frank" = 90 ] && [ "$irank" -ge 90 ] && [ "${inc%%/*}" != "${f%%/*}" ]; then
        report "$f includes $inc: the programs and sheets do not include each other or the tests"
      fi
    fi
    case $inc in
      fontvault/*)
        if [[ $f != fontvault/* && $f != tests/* && $f != tools/* && $f != bench/* && $f != gallery/* &&
              $inc != fontvault/QuickFontVaultAPI.h ]]; then
          report "$f includes $inc: outside the font cache only its API header is seen"
        fi ;;
    esac
    if [[ $inc == *_p.h ]] && [ "$(dirname "$inc")" != "$(dirname "$f")" ] && [[ $f != tests/* ]]; then
      report "$f includes the internal header $inc of another folder"
    fi
    if [[ $inc == base/WinApi.h ]]; then
      case $f in
        *_win.cpp | *_win.h | *_wintest.cpp | fontvault/dll/* | host/* | bench/* ) ;;
        *) report "$f includes base/WinApi.h but is not a Win32 file" ;;
      esac
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$f")
  if [ "$f" != base/WinApi.h ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' "$f"; then
    report "$f includes <windows.h> directly; use base/WinApi.h"
  fi
  if [[ $f == fontvault/* ]] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(dsp|framework|graphics|text|controls|plugin|engine|editor|product)/' "$f"; then
    report "$f: the font cache stands alone on base/"
  fi
done

if [ $fail = 0 ]; then
  echo "layering: every include goes down the floors"
fi
exit $fail
