#!/usr/bin/env bash
# Builds the release package with scripts/package, unpacks it into a fresh folder and checks
# what a Jw_cad user gets: exactly kelvo.exe, the four launchers, the starter settings and
# readme.txt; the readme in Shift_JIS with CR LF, titled with the version; kelvo.exe carrying the
# same version in its version resource; and the unpacked folder passing launchers.sh (Wine runs
# included, the first run with the starter settings among them).
#
#   package.sh <kelvo.exe>
#
# When kelvo.exe lies in a configured Windows build folder, the package is built there (only
# what changed is rebuilt); otherwise in scripts/package's own build folder.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
(($# >= 1)) || fail "usage: package.sh <kelvo.exe>"
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(dirname "$(realpath "$1")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args=(--out "$work/dist")
if [ -f "$build/CMakeCache.txt" ]; then
    args+=(--build-dir "$build")
else
    build="$root/build/windows-pkg"
fi
zip=$(bash "$root/scripts/package" "${args[@]}" | tail -n 1)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no project version in $build"
[ "$zip" = "$work/dist/kelvo-$version-win64.zip" ] || fail "package is '$zip', expected kelvo-$version-win64.zip"

files=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$files" = "kelvo.exe kelvo1.bat kelvo2.bat kelvo3.bat kelvo_settei.bat kelvo_start.dat readme.txt " ] ||
    fail "package holds '$files'"
unpacked="$work/kelvo"
mkdir "$unpacked"
unzip -q "$zip" -d "$unpacked"

for f in kelvo1.bat kelvo2.bat kelvo3.bat kelvo_settei.bat kelvo_start.dat; do
    cmp -s "$unpacked/$f" "$root/jwcad/$f" || fail "$f differs from jwcad/$f"
done

readme="$unpacked/readme.txt"
text=$(iconv -f CP932 -t UTF-8 "$readme") || fail "readme.txt does not decode as Shift_JIS"
lf=$(tr -cd '\n' <"$readme" | wc -c)
crlf=$(LC_ALL=C grep -c $'\r$' "$readme" || true)
[ "$lf" -gt 0 ] && [ "$lf" = "$crlf" ] && [ "$(tail -c 1 "$readme" | od -An -tx1 | tr -d ' ')" = "0a" ] ||
    fail "readme.txt: not every line ends in CR LF"
[[ $(head -n 1 <<<"$text") == *"$version"* ]] || fail "readme.txt: the title has no version $version"
[[ $text != *"@VERSION@"* ]] || fail "readme.txt: version placeholder left"

# Version resource: the texts FileVersion and ProductVersion, and the numbers of the fixed
# part (after its signature FEEF04BD: structure version, then file version high and low).
exe="$unpacked/kelvo.exe"
for key in FileVersion ProductVersion; do
    strings -el "$exe" | grep -A1 -x "$key" | tail -n 1 | grep -qx "$version" ||
        fail "kelvo.exe: $key is not $version"
done
offset=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$exe" | head -n 1 | cut -d: -f1)
[ -n "$offset" ] || fail "kelvo.exe has no version resource"
read -r ms ls < <(od -An -tu4 -j $((offset + 8)) -N 8 "$exe")
IFS=. read -r major minor patch <<<"$version"
[ "$ms" = $((major * 65536 + minor)) ] && [ "$ls" = $((patch * 65536)) ] ||
    fail "kelvo.exe: file version numbers $ms $ls, expected $version.0"
echo "package: kelvo-$version-win64.zip holds the seven files; readme and version resource agree"

bash "$root/tests/win/launchers.sh" "$exe" "$unpacked"

echo "package: all checks passed"
