#!/usr/bin/env bash
# A picture of the settings dialog as a Japanese Windows shows it: kelvo.exe under Wine in a
# Japanese locale, in a Wine desktop (which draws the window frame) on its own Xvfb display,
# opened on the starter settings with the pointer resting on a tab.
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

# The dialog as it opens first from the release package: on the starter settings.
app="$work/app"
mkdir -p "$app"
cp "$exe" "$app/kelvo.exe"
cp "$(dirname "$0")/../../../jwcad/kelvo_start.dat" "$app/"

(cd "$app" && exec wine explorer /desktop=kelvo,880x600 "$app/kelvo.exe") >"$work/wine.log" 2>&1 &
timeout 120 xdotool search --sync --onlyvisible --name 'kelvo' >/dev/null
sleep 4
# Tab 2 (a wall with end caps) is shown while tab 1 stays the launchers' tab, and the pointer
# rests on tab 4, which shows its comment as a tip. The window's client area starts about 2
# pixels right of and 21 below the window's corner at (50, 50); the tabs are buttons of 30 x 20
# pixels with gaps of 3, ten to a row.
tab_x() { echo $((52 + 8 + 2 + 33 * (($1 - 1) % 10) + 15)); }
tab_y() { echo $((71 + 8 + 2 + 23 * (($1 - 1) / 10) + 10)); }
xdotool mousemove "$(tab_x 2)" "$(tab_y 2)" click 1
sleep 1
xdotool mousemove "$(tab_x 4)" "$(tab_y 4)"
sleep 3
# The window alone, frame included.
import -window root -crop 770x506+48+48 +repage "$out"
echo "wrote $out"
