#!/usr/bin/env bash
# Lists the DLLs a Windows program or DLL imports and allows only those every Windows has, and
# our own DLLs that ship beside it.
# Usage: imports_test.sh OBJDUMP FILE [OWN_DLL...]
set -u
objdump=$1
file=$2
shift 2
own=$(printf '%s\n' "$@" | tr '[:upper:]' '[:lower:]')

# Windows' own libraries: the kernel, windows and drawing, common controls and dialogs, the shell,
# COM and accessibility, visual styles, and the system C runtime (msvcrt, or the universal one).
system_dll() {
  case $1 in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | shell32.dll | shlwapi.dll | \
      advapi32.dll | ole32.dll | oleaut32.dll | oleacc.dll | uxtheme.dll | version.dll | \
      msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) return 0 ;;
  esac
  return 1
}

imports=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "FAIL: no import table read from $file"; exit 1; }
failures=0
while read -r dll; do
  name=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
  if ! system_dll "$name" && ! grep -qxF -- "$name" <<<"$own"; then
    echo "FAIL: $(basename "$file") imports $dll, which a bare Windows lacks"
    failures=$((failures + 1))
  fi
done <<<"$imports"
[ "$failures" -eq 0 ] && echo "$(basename "$file") needs nothing a bare Windows lacks; it imports" $imports
exit "$failures"
