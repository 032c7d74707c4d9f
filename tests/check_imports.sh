#!/bin/sh
# Fails when an executable imports a DLL outside the allowed list: those that
# Windows 7 and later load from their KnownDLLs section, which no copy beside
# the program can stand in for, and comctl32, which the manifest takes from
# the side-by-side store. Any other DLL (version, uxtheme, dwmapi, ...) is
# loaded at run time from the system folder.
set -eu
objdump=$1; shift
allowed=' advapi32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll psapi.dll setupapi.dll shell32.dll shlwapi.dll user32.dll ws2_32.dll comctl32.dll '
status=0
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$exe: no imports found"; status=1; continue; }
  for dll in $dlls; do
    case "$allowed" in
      *" $dll "*) ;;
      *) echo "$exe: imports $dll, which a copy beside it could replace"; status=1 ;;
    esac
  done
  echo "$exe imports:" $dlls
done
exit $status
