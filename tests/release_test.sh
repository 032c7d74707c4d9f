#!/bin/sh
# The release end to end: scripts/release on a clean clone, twice, from two
# folders. The folder holds every download and SHA256SUMS over them all, the
# archives exactly their files, the Windows executables no test hook, the
# version is res/version.h's, the packages install and go
# (tests/package_test.sh), and the bytes are the same.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(sed -n 's/^#define OHM_VERSION_TEXT "\(.*\)"$/\1/p' "$here/res/version.h")
# Both runs build this commit, whatever lands in between.
commit=$(git -C "$here" rev-parse HEAD)
clone() { git clone -q "$here" "$1" && git -C "$1" checkout -q --detach "$commit"; }
clone "$work/first" || exit 1
"$work/first/scripts/release" "$work/dist1" >/dev/null || fail "the first release run fails"

cd "$work/dist1" || exit 1
x64="Ohmbrook-$version-win-x64.zip"
x86="Ohmbrook-$version-win-x86.zip"
linux="ohmbrook-$version-linux-x86_64"
downloads="$x64 $x86 Ohmbrook-$version-x64.msi Ohmbrook-$version-x86.msi $linux.tar.gz ohmbrook_${version}_amd64.deb"
echo "release:"
ls -l | sed 's/^/  /'
[ "$(ls | LC_ALL=C sort | tr '\n' ' ')" = "$(printf '%s\n' $downloads SHA256SUMS | LC_ALL=C sort | tr '\n' ' ')" ] ||
  fail "the release holds $(ls | tr '\n' ' ')"
[ "$(cut -c67- SHA256SUMS | LC_ALL=C sort | tr '\n' ' ')" = "$(printf '%s\n' $downloads | LC_ALL=C sort | tr '\n' ' ')" ] ||
  fail "SHA256SUMS covers $(cut -c67- SHA256SUMS | tr '\n' ' ')"
for zip in "$x64" "$x86"; do
  [ "$(unzip -Z1 "$zip" | tr '\n' ' ')" = "LICENSE Ohmbrook.exe README.txt " ] || fail "$zip holds $(unzip -Z1 "$zip" | tr '\n' ' ')"
done
[ "$(tar -tzf "$linux.tar.gz" | tr '\n' ' ')" = "$linux/ $linux/LICENSE $linux/ohmbrook $linux/ohmbrook.1 " ] ||
  fail "$linux.tar.gz holds $(tar -tzf "$linux.tar.gz" | tr '\n' ' ')"
sha256sum -c --quiet SHA256SUMS || fail "SHA256SUMS does not match the downloads"

mkdir x64 x86 && unzip -q "$x64" -d x64 && unzip -q "$x86" -d x86 && tar -xzf "$linux.tar.gz"
# The hooks read these variables; a release executable names none of them.
for exe in x64/Ohmbrook.exe x86/Ohmbrook.exe; do
  for name in OHMBROOK_SYSFS_ROOT OHMBROOK_BATTERY_FILE; do
    if grep -qa "$name" "$exe" || LC_ALL=C grep -qaP "$(printf '%s' "$name" | sed 's/./&\\x00/g')" "$exe"; then
      fail "$exe carries the test hook $name"
    fi
  done
done
# The size budgets of the released executables.
"$here/tests/check_size_budget.sh" 563200 x64/Ohmbrook.exe || fail "the x86-64 Ohmbrook.exe is over its budget"
"$here/tests/check_size_budget.sh" 512000 x86/Ohmbrook.exe || fail "the i686 Ohmbrook.exe is over its budget"
[ "$("$linux/ohmbrook" --version)" = "Ohmbrook $version" ] || fail "ohmbrook --version says $("$linux/ohmbrook" --version)"
readelf -d "$linux/ohmbrook" 2>/dev/null | grep -q NEEDED && fail "the Linux tool needs shared libraries"
said=$("$here/scripts/wine-run" x64/Ohmbrook.exe /version 2>/dev/null | tr -d '\r')
[ "$said" = "Ohmbrook $version" ] || fail "Ohmbrook.exe /version says '$said'"

"$work/first/tests/package_test.sh" "$work/dist1" || fail "the packages do not install, run and go as they should"

clone "$work/second" || exit 1
"$work/second/scripts/release" "$work/dist2" >/dev/null || fail "the second release run fails"
cmp -s "$work/dist1/SHA256SUMS" "$work/dist2/SHA256SUMS" ||
  fail "a second run gives other bytes: $(diff "$work/dist1/SHA256SUMS" "$work/dist2/SHA256SUMS" | tr '\n' ' ')"

echo "$failures failed"
[ $failures -eq 0 ]
