#!/bin/sh
# Fails when an executable imports a DLL that a clean Windows does not have.
set -eu
objdump=$1; shift
allowed=' kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll shlwapi.dll ole32.dll oleaut32.dll advapi32.dll setupapi.dll version.dll psapi.dll msvcrt.dll ucrtbase.dll ws2_32.dll uxtheme.dll '
status=0
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$exe: no imports found"; status=1; continue; }
  for dll in $dlls; do
    case "$dll" in api-ms-win-*) continue ;; esac
    case "$allowed" in
      *" $dll "*) ;;
      *) echo "$exe: imports $dll, which is not part of Windows"; status=1 ;;
    esac
  done
  echo "$exe imports:" $dlls
done
exit $status
