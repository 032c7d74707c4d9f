#!/bin/bash
# The installable packages of a release folder as users meet them:
# - the Debian package: its files, lintian, an install with dpkg into a
#   private root, the tool and its completions run from there, and a removal
#   that leaves nothing behind;
# - the Windows Installer packages: silent installs and removals with
#   msiexec in a private Wine prefix, with the files, the shortcut and the
#   registry values checked after each step, and the user's settings kept.
# The machine itself is never changed. Called by tests/release_test.sh.
#   tests/package_test.sh DIST
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
dist=$(cd "$1" && pwd) || exit 1
version=$(sed -n 's/^#define OHM_VERSION_TEXT "\(.*\)"$/\1/p' "$here/res/version.h")
work=$(mktemp -d)
xvfb=""
export WINEPREFIX="$work/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  [ -d "$WINEPREFIX" ] && timeout 30 /usr/lib/wine/wineserver -k 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
deb="$dist/ohmbrook_${version}_amd64.deb"

# --- The Debian package ---------------------------------------------------

# Every file in its place, owned by root, with its mode.
expected="-rwxr-xr-x root/root ./usr/bin/ohmbrook
-rw-r--r-- root/root ./usr/lib/systemd/user/ohmbrook-log.service
-rw-r--r-- root/root ./usr/share/bash-completion/completions/ohmbrook
-rw-r--r-- root/root ./usr/share/doc/ohmbrook/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/ohmbrook/copyright
-rw-r--r-- root/root ./usr/share/fish/vendor_completions.d/ohmbrook.fish
-rw-r--r-- root/root ./usr/share/lintian/overrides/ohmbrook
-rw-r--r-- root/root ./usr/share/man/man1/ohmbrook.1.gz
-rw-r--r-- root/root ./usr/share/zsh/vendor-completions/_ohmbrook"
# The units of the tool's other options come with those options.
tar -xzf "$dist/ohmbrook-$version-linux-x86_64.tar.gz" -O "ohmbrook-$version-linux-x86_64/ohmbrook" >"$work/tool"
chmod +x "$work/tool"
"$work/tool" --help >"$work/tool-help.txt" 2>&1
for unit in "$here"/packaging/systemd/*.service; do
  name=$(basename "$unit")
  [ "$name" = ohmbrook-log.service ] && continue
  wanted=yes
  for option in $(sed -n 's/^ExecStart=//p' "$unit" | tr ' ' '\n' | grep -- '^--'); do
    grep -qE -- "^  $option( |\$)" "$work/tool-help.txt" || wanted=no
  done
  [ $wanted = yes ] && expected="$expected
-rw-r--r-- root/root ./usr/lib/systemd/user/$name"
done
expected=$(printf '%s\n' "$expected" | sort -k3)
got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)
[ "$got" = "$expected" ] || fail "the .deb holds:
$got
instead of:
$expected"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb's version is $(dpkg-deb -f "$deb" Version)"
dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $2 != "root/root" { bad = 1 } END { exit bad }' ||
  fail "the .deb has folders not owned by root"

echo "lintian:"
if ! timeout 300 lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1; then
  fail "lintian finds errors or warnings"
fi
sed 's/^/  /' "$work/lintian.txt"
[ -s "$work/lintian.txt" ] || echo "  (nothing)"

# Installed into a private root: dpkg's own database and log there too.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root() { timeout 120 dpkg --root="$root" --log="$work/dpkg.log" --force-not-root --force-script-chrootless "$@"; }
dpkg_root -i "$deb" >"$work/dpkg.txt" 2>&1 || fail "dpkg -i fails: $(cat "$work/dpkg.txt")"
dpkg_root -s ohmbrook 2>/dev/null | grep -q '^Status: install ok installed' || fail "dpkg does not list ohmbrook as installed"
tool="$root/usr/bin/ohmbrook"
[ "$("$tool" --version)" = "Ohmbrook $version" ] || fail "the installed ohmbrook --version says $("$tool" --version)"
"$tool" --help >"$work/help.txt" 2>&1 || fail "the installed ohmbrook --help fails"
# The tool's long options, from its own --help.
options=$(grep -o -- '^  --[a-z-]*' "$work/help.txt" | sed 's/^ *//' | sort -u)
[ -n "$options" ] || fail "the installed ohmbrook --help names no long option"

# The completions from where the package puts them, in each shell, offer
# exactly the long options that --help names.
bash_offers=$(bash -c 'source "$1"; COMP_WORDS=(ohmbrook --); COMP_CWORD=1; _ohmbrook; printf "%s\n" "${COMPREPLY[@]}"' \
  _ "$root/usr/share/bash-completion/completions/ohmbrook" | sort -u)
fish_offers=$(HOME="$work" timeout 30 fish --no-config -c \
  'source $argv[1]; complete -C "ohmbrook --"' "$root/usr/share/fish/vendor_completions.d/ohmbrook.fish" | cut -f1 | sort -u)
# zsh: the option lines the file hands to _arguments.
zsh_offers=$(timeout 30 zsh -f -c '_arguments() { print -rl -- "$@"; }; source "$1"' \
  _ "$root/usr/share/zsh/vendor-completions/_ohmbrook" | sed -n 's/^\(([^)]*)\)\{0,1\}\(--[a-z-]*\)\[.*/\2/p' | sort -u)
for shell in bash fish zsh; do
  eval "offers=\$${shell}_offers"
  [ "$offers" = "$options" ] || fail "$shell completes '$(echo $offers)' where --help names '$(echo $options)'"
done
# A file name after an option that takes one.
mkdir -p "$work/files" && touch "$work/files/battery.log"
offered=$(cd "$work/files" && bash -c 'source "$1"; COMP_WORDS=(ohmbrook --log batt); COMP_CWORD=2; _ohmbrook; echo "${COMPREPLY[*]}"' \
  _ "$root/usr/share/bash-completion/completions/ohmbrook")
[ "$offered" = battery.log ] || fail "bash completes --log batt as '$offered'"

# The user units run the installed tool with options that it takes.
for unit in "$root"/usr/lib/systemd/user/*.service; do
  exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
  case $exec_start in
    /usr/bin/ohmbrook\ *) ;;
    *) fail "$(basename "$unit") starts '$exec_start', not /usr/bin/ohmbrook" ;;
  esac
  for option in $(printf '%s\n' $exec_start | grep -- '^--'); do
    printf '%s\n' "$options" | grep -qx -- "$option" || fail "$(basename "$unit") passes $option, which --help does not name"
  done
done

# systemd reads them without a complaint (the tool is at /usr/bin only in
# the private root).
mkdir -m 700 "$work/runtime"
said=$(XDG_RUNTIME_DIR="$work/runtime" timeout 60 systemd-analyze verify --user --man=no \
  "$root"/usr/lib/systemd/user/*.service 2>&1 | grep -v 'Command /usr/bin/ohmbrook is not executable')
[ -z "$said" ] || fail "systemd-analyze verify says: $said"

dpkg_root -r ohmbrook >"$work/dpkg.txt" 2>&1 || fail "dpkg -r fails: $(cat "$work/dpkg.txt")"
left=$(cd "$root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "dpkg -r leaves $(echo $left)"
dpkg_root -s ohmbrook 2>/dev/null | grep -q '^Status: install ok installed' && fail "dpkg still lists ohmbrook as installed"

# --- The Windows Installer packages ---------------------------------------

wine() { timeout 180 /usr/lib/wine/wine64 "$@"; }
# A display of our own, whatever number is free.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { fail "Xvfb does not start"; echo "$failures failed"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
wine wineboot -i >/dev/null 2>&1
timeout 120 /usr/lib/wine/wineserver -w
[ -f "$WINEPREFIX/system.reg" ] || { fail "the Wine prefix is not made"; echo "$failures failed"; exit 1; }

drive_c="$WINEPREFIX/drive_c"
cp "$dist/Ohmbrook-$version-x64.msi" "$dist/Ohmbrook-$version-x86.msi" "$drive_c/"
mkdir -p "$work/x64" "$work/x86"
unzip -q "$dist/Ohmbrook-$version-win-x64.zip" -d "$work/x64"
unzip -q "$dist/Ohmbrook-$version-win-x86.zip" -d "$work/x86"
# ProgramMenuFolder: Windows gives a per-machine package the common Start
# menu; Wine's msi gives the user's whatever ALLUSERS says.
menu=$(find "$drive_c/users" -mindepth 7 -maxdepth 7 -path '*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs' \
  ! -path '*/Public/*' | head -n 1)
[ -n "$menu" ] || menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
folder_x64="$drive_c/Program Files/Ohmbrook"
folder_x86="$drive_c/Program Files (x86)/Ohmbrook"

msiexec() {  # msiexec WHAT ARGUMENTS...: a silent msiexec that must succeed
  what=$1; shift
  wine msiexec "$@" /qn >/dev/null 2>&1 || fail "msiexec $*: exit code $?"
  timeout 120 /usr/lib/wine/wineserver -w
  echo "msiexec $*: $what"
}
value() {  # value KEY NAME VIEW: the data of a REG_SZ value, or nothing
  wine reg query "$1" /v "$2" "$3" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
}
present() {  # present KEY NAME VIEW: whether the value is there, even empty
  wine reg query "$1" /v "$2" "$3" >/dev/null 2>&1
}
installed() {  # installed ARCH FOLDER: the files, bytes for bytes, and the shortcut
  for file in Ohmbrook.exe LICENSE README.txt; do
    target=$file; [ "$file" = LICENSE ] && target=LICENSE.txt
    cmp -s "$work/$1/$file" "$2/$target" || fail "$1: $target is not installed as in the zip"
  done
  [ "$(find "$2" -type f | wc -l)" -eq 3 ] || fail "$1: the folder holds $(ls "$2" | tr '\n' ' ')"
  [ -f "$menu/Ohmbrook.lnk" ] || fail "$1: no Start menu shortcut"
  # The shortcut points at the installed program (its path is in UTF-16).
  [ -f "$menu/Ohmbrook.lnk" ] && ! LC_ALL=C grep -qa 'Ohmbrook\.exe' "$menu/Ohmbrook.lnk" &&
    ! LC_ALL=C grep -qaP 'O\x00h\x00m\x00b\x00r\x00o\x00o\x00k\x00\.\x00e\x00x\x00e' "$menu/Ohmbrook.lnk" &&
    fail "$1: the shortcut does not name Ohmbrook.exe"
}
removed() {  # removed FOLDER STEP: nothing of the package left
  [ ! -e "$1" ] || fail "$2: $(basename "$(dirname "$1")")/Ohmbrook is left: $(ls "$1" 2>/dev/null | tr '\n' ' ')"
  [ ! -e "$menu/Ohmbrook.lnk" ] || fail "$2: the shortcut is left"
  for view in /reg:64 /reg:32; do
    present 'HKLM\Software\Ohmbrook' MetricsFile $view && fail "$2: MetricsFile is left ($view)"
    present 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' Ohmbrook $view && fail "$2: the Run value is left ($view)"
    wine reg query 'HKLM\Software\Ohmbrook' $view >/dev/null 2>&1 && fail "$2: the key Software\\Ohmbrook is left ($view)"
  done
}

# x64 as a deployment sets it up: the metrics file and the start with Windows.
msiexec "installed" /i 'C:\Ohmbrook-'"$version"'-x64.msi' 'METRICSFILE=C:\metrics\ohmbrook.prom' ADDLOCAL=ALL
installed x64 "$folder_x64"
[ "$(value 'HKLM\Software\Ohmbrook' MetricsFile /reg:64)" = 'C:\metrics\ohmbrook.prom' ] ||
  fail "x64: MetricsFile is '$(value 'HKLM\Software\Ohmbrook' MetricsFile /reg:64)'"
[ "$(value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' Ohmbrook /reg:64)" = '"C:\Program Files\Ohmbrook\Ohmbrook.exe"' ] ||
  fail "x64: the Run value is '$(value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' Ohmbrook /reg:64)'"
said=$(wine 'C:\Program Files\Ohmbrook\Ohmbrook.exe' /version 2>/dev/null | tr -d '\r')
[ "$said" = "Ohmbrook $version" ] || fail "the installed Ohmbrook.exe /version says '$said'"

# The user's settings, which no removal may touch.
appdata=$(find "$drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' ! -path '*/Public/*' | head -n 1)
[ -n "$appdata" ] || fail "no %APPDATA% in the Wine prefix"
mkdir -p "$appdata/Ohmbrook"
printf '[General]\r\nLogInfoTime=30\r\n' >"$appdata/Ohmbrook/Ohmbrook.cfg"
cp "$appdata/Ohmbrook/Ohmbrook.cfg" "$work/settings"

msiexec "removed" /x 'C:\Ohmbrook-'"$version"'-x64.msi'
removed "$folder_x64" "x64 removed"
cmp -s "$work/settings" "$appdata/Ohmbrook/Ohmbrook.cfg" || fail "removing x64 touches the user's settings"

# x86 as a user installs it: neither the metrics file nor the start with Windows.
msiexec "installed" /i 'C:\Ohmbrook-'"$version"'-x86.msi'
installed x86 "$folder_x86"
for view in /reg:64 /reg:32; do
  present 'HKLM\Software\Ohmbrook' MetricsFile $view && fail "x86: MetricsFile without METRICSFILE ($view)"
  present 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' Ohmbrook $view && fail "x86: a Run value without the feature ($view)"
done

# The other architecture of the same version replaces it in place, as a
# newer version would: one UpgradeCode.
msiexec "installed over x86" /i 'C:\Ohmbrook-'"$version"'-x64.msi'
installed x64 "$folder_x64"
[ ! -e "$folder_x86" ] || fail "x64 over x86 leaves the x86 folder: $(ls "$folder_x86" | tr '\n' ' ')"

# A newer version replaces it in place; the older one cannot come back over it.
newer=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }')
mkdir -p "$work/newer"
"$here/packaging/wix/make-msi" "$work/x64" x64 "$newer" 1 "$work/newer" || fail "make-msi cannot make version $newer"
cp "$work/newer/Ohmbrook-$newer-x64.msi" "$drive_c/"
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
registered() { wine reg query "HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\\$1" /reg:64 >/dev/null 2>&1; }
old_code=$(product_code "$drive_c/Ohmbrook-$version-x64.msi")
new_code=$(product_code "$drive_c/Ohmbrook-$newer-x64.msi")
[ -n "$old_code" ] && [ "$old_code" != "$new_code" ] || fail "the product codes of $version and $newer are '$old_code' and '$new_code'"
msiexec "installed over $version" /i 'C:\Ohmbrook-'"$newer"'-x64.msi'
installed x64 "$folder_x64"
registered "$new_code" || fail "$newer is not registered after the upgrade"
registered "$old_code" && fail "$version is still registered after the upgrade to $newer"
wine msiexec /i 'C:\Ohmbrook-'"$version"'-x64.msi' /qn >/dev/null 2>&1 && fail "$version installs over $newer"
timeout 120 /usr/lib/wine/wineserver -w
registered "$old_code" && fail "$version is registered after an install over $newer"
installed x64 "$folder_x64"

msiexec "removed" /x 'C:\Ohmbrook-'"$newer"'-x64.msi'
removed "$folder_x64" "$newer removed after the upgrades"
removed "$folder_x86" "$newer removed after the upgrades"
registered "$new_code" && fail "$newer is still registered after its removal"
cmp -s "$work/settings" "$appdata/Ohmbrook/Ohmbrook.cfg" || fail "removing the upgrades touches the user's settings"

echo "$failures failed"
[ $failures -eq 0 ]
