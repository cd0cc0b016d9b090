#!/usr/bin/env bash
# A picture of the settings dialog as a Japanese Windows shows it: kelvo.exe under Wine in a
# Japanese locale, in a Wine desktop (which draws the window frame) on its own Xvfb display.
#
#   tests/win/tools/dialog_screenshot.sh path/to/kelvo.exe docs/dialog.png
#
# The prefix is made afresh in a temporary folder. Wine has no Japanese Windows fonts: the
# form's Tahoma and the system's MS UI Gothic are replaced by IPA P Gothic (fonts-ipafont-gothic).
# Needs wine, Xvfb, xdotool, imagemagick, locales and fonts-ipafont-gothic.
set -euo pipefail

[[ $# -eq 2 && -f "$1" ]] || { echo "usage: $0 path/to/kelvo.exe picture.png" >&2; exit 2; }
exe=$(realpath "$1")
out=$(realpath -m "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-dialog-shot.XXXXXX")
xvfb_pid=""

cleanup() {
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

if ! locale -a | grep -qi '^ja_JP\.utf-\?8$'; then
    localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 150); do [[ -s "$work/display" ]] && break; sleep 0.2; done
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"

timeout 300 wineboot -i >/dev/null 2>&1
for pair in "Tahoma=IPAPGothic" "MS UI Gothic=IPAPGothic" "MS Gothic=IPAGothic" \
    "MS PGothic=IPAPGothic"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /t REG_SZ \
        /d "${pair#*=}" /f >/dev/null 2>&1
done
# The caption buttons are drawn with Marlett, which Wine ships but may not install.
[[ -f /usr/share/wine/fonts/marlett.ttf ]] &&
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wineserver -w

# A settings file with a few rows on tab 1, so that the picture shows values and lists.
app="$work/app"
mkdir -p "$app"
cp "$exe" "$app/kelvo.exe"
{
    printf '\xEF\xBB\xBF'
    lines=(50 50 1 "外壁 仕上げ")
    use=(1 1 1 0 0 0 0 0 0 0) dist=(10 20 150 0 0 0 0 0 0 0) zusun=(0 0 1 0 0 0 0 0 0 0)
    col=(0 2 5 0 0 0 0 0 0 0) ltp=(0 1 3 0 0 0 0 0 0 0) wid=(-1 -1 25 -1 -1 -1 -1 -1 -1 -1)
    lines+=("${use[@]}" "${dist[@]}" "${zusun[@]}" "${col[@]}" "${ltp[@]}" "${wid[@]}")
    printf '%s\r\n' "${lines[@]}"
} >"$app/kelvo.dat"

(cd "$app" && exec wine explorer /desktop=kelvo,680x480 "$app/kelvo.exe") >"$work/wine.log" 2>&1 &
timeout 120 xdotool search --sync --onlyvisible --name 'kelvo' >/dev/null
sleep 4
import -window root -crop 680x480+0+0 +repage "$out"
echo "wrote $out"
