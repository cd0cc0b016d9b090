#!/usr/bin/env bash
# The settings dialog end to end: kelvo.exe started without parameters under Wine, in its own
# Xvfb display, driven with the keyboard (xdotool); the settings file beside the executable is
# checked after each close.
#
#   tests/win/dialog_e2e.sh path/to/kelvo.exe
#
# Runs under the Japanese locale, as Jw_cad users' Windows (ANSI code page 932). Uses WINEPREFIX
# when it is set (a prefix made by tools/wine_prefix.sh), else a fresh one in a temporary folder
# (made in about 30 s). Needs wine, Xvfb, xdotool and the locale ja_JP.UTF-8.
set -euo pipefail

[[ $# -eq 1 && -f "$1" ]] || { echo "usage: $0 path/to/kelvo.exe" >&2; exit 2; }
exe=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-dialog-e2e.XXXXXX")
xvfb_pid=""
own_prefix=""

cleanup() {
    if [[ -n "$own_prefix" ]]; then WINEPREFIX="$own_prefix" wineserver -k 2>/dev/null || true; fi
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
if [[ -z "${WINEPREFIX:-}" ]]; then
    own_prefix="$work/prefix"
    export WINEPREFIX="$own_prefix"
    bash "$(dirname "$0")/tools/wine_prefix.sh" >/dev/null || fail "no Japanese Wine prefix"
fi

# A Wine session started just before without a display (the run-mode tests) would keep every
# window of ours off screen: wait until that session has ended.
wineserver -w 2>/dev/null || true

# A display of our own; Xvfb picks a free number and tells it when it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 150); do [[ -s "$work/display" ]] && break; sleep 0.2; done
display_number=$(tr -dc '0-9' <"$work/display")
[[ -n "$display_number" ]] || fail "Xvfb did not start"
export DISPLAY=":$display_number"

app="$work/app"
mkdir -p "$app"
cp "$exe" "$app/kelvo.exe"
dat="$app/kelvo.dat"

# Starts the dialog, gives its window the keyboard, types the given xdotool commands (each
# argument one command line, e.g. "type 'a b'" or "key Tab space"; one starting with "!" is a
# shell command instead), and waits for the program to end.
run_dialog() {
    (cd "$work" && exec wine "$app/kelvo.exe") >"$work/wine.log" 2>&1 &
    local pid=$! wid
    wid=$(timeout 120 xdotool search --sync --onlyvisible --name '^kelvo' | head -n 1) ||
        fail "the dialog window did not appear"
    xdotool windowfocus --sync "$wid"
    xdotool mousemove --window "$wid" 2 2
    sleep 1
    local step
    for step in "$@"; do
        if [[ "$step" == !* ]]; then eval "${step#!}"; else eval "xdotool $step"; fi
        sleep 0.3
    done
    local waited=0
    while kill -0 "$pid" 2>/dev/null; do
        ((waited++ < 300)) || { kill "$pid"; fail "the dialog did not close"; }
        sleep 0.2
    done
    wait "$pid" || true
}

# Line n of the settings file, without the byte-order mark and the CR.
line() { LC_ALL=C sed -n "1s/^\xEF\xBB\xBF//; $1{s/\r\$//;p;q}" "$dat"; }

expect_line() {
    local n=$1 want=$2 got
    got=$(line "$n")
    [[ "$got" == "$want" ]] || fail "settings line $n: expected '$want', got '$got'"
}

# Client coordinates (the window has no frame in a display without a window manager): the
# strip shows all 40 tabs as buttons in four rows of ten, 30 x 20 pixels each with gaps of 3.
# The middle of tab i (1..40):
tab_x() { echo $((8 + 2 + 33 * (($1 - 1) % 10) + 15)); }
tab_y() { echo $((8 + 2 + 23 * (($1 - 1) / 10) + 10)); }
click_tab() { xdotool mousemove --window "$wid" "$(tab_x "$1")" "$(tab_y "$1")" click 1; }
row1_check_x=22
row1_check_y=$((84 + 69))

# 1. OK: a comment, row 1 ticked with a distance on tab 1; then tab 2 (Ctrl+Tab), row 1
#    ticked with a distance in drawing millimetres; then tab 3 by the mouse, row 1 ticked
#    with a distance; back to tab 2 by the mouse; OK (Enter) on tab 2.
[[ ! -e "$dat" ]] || fail "settings file present before the first start"
run_dialog "type --delay 40 'e2e comment'" \
    "key Tab space Tab" "type --delay 40 12.5" \
    "key ctrl+Tab" \
    "key shift+Tab space Tab" "type --delay 40 2.25" "key Tab space" \
    '!click_tab 3' \
    'mousemove --window $wid $row1_check_x $row1_check_y click 1' \
    "key Tab" "type --delay 40 7" \
    '!click_tab 2' \
    "key Return"
[[ -f "$dat" ]] || fail "OK did not write the settings file"
[[ "$(head -c 3 "$dat" | od -An -tx1 | tr -d ' ')" == "efbbbf" ]] || fail "no UTF-8 BOM"
[[ "$(grep -c $'\r$' "$dat")" == 2523 ]] || fail "not 2523 CR LF lines"
[[ "$(wc -l <"$dat")" == 2523 ]] || fail "not 2523 lines"
expect_line 1 50        # the window's left edge, as placed
expect_line 2 50        # its top edge
expect_line 3 2         # OK on tab 2
expect_line 4 "e2e comment"
expect_line 5 1         # tab 1, row 1 drawn
expect_line 6 0         # tab 1, row 2 not drawn
expect_line 15 12.5     # tab 1, row 1 distance
expect_line 25 0        # tab 1, row 1 in real millimetres
expect_line 35 0        # tab 1, row 1 current colour
expect_line 55 -1       # tab 1, row 1 current width
expect_line 65 ""       # tab 2 comment
expect_line 66 1        # tab 2, row 1 drawn
expect_line 76 2.25     # tab 2, row 1 distance
expect_line 86 1        # tab 2, row 1 in drawing millimetres
expect_line 127 1       # tab 3, row 1 drawn
expect_line 137 7       # tab 3, row 1 distance
expect_line 147 0       # tab 3, row 1 in real millimetres
expect_line 2443 -1     # tab 40, row 10 width
expect_line 2444 0      # tab 1 without end caps
expect_line 2523 0      # tab 40's end caps project 0
cp "$dat" "$work/after-ok.dat"

# 2. Cancel (Esc) after edits on two tabs: the settings file is unchanged.
run_dialog "type --delay 40 changed" "key Tab space" "key ctrl+Tab" "key Tab space" \
    "key Escape"
cmp -s "$dat" "$work/after-ok.dat" || fail "Cancel changed the settings file"

# 3. The close box (Alt+F4) after edits: unchanged as well.
run_dialog "type --delay 40 changed" "key Tab space" "key alt+F4"
cmp -s "$dat" "$work/after-ok.dat" || fail "the close box changed the settings file"

# 4. OK without edits: the dialog opened on tab 2 with every value as stored, so the file is
#    written again byte for byte, a Japanese comment included.
LC_ALL=C sed -i "4s/.*/外壁　仕上げ\r/" "$dat"
cp "$dat" "$work/japanese.dat"
run_dialog "key alt+y"
cmp -s "$dat" "$work/japanese.dat" || fail "OK without edits changed the settings file"

# 5. A settings file in the ANSI code page, as a user edits it in Notepad: Japanese comments,
#    flags written 正, 真, ○ and １. OK without edits writes it back in UTF-8 with the same
#    comments and the flags as 1.
cp "$dat" "$work/utf8.dat"
LC_ALL=C sed -i "4s/.*/外壁　仕上げ（ソ・表）\r/; 65s/.*/内壁：ボード１２．５\r/" "$work/utf8.dat"
[[ "$(line 5)/$(line 66)/$(line 86)/$(line 127)" == 1/1/1/1 ]] || fail "flags to rewrite"
LC_ALL=C sed "1s/^\xEF\xBB\xBF//; 5s/1/真/; 66s/1/正/; 86s/1/１/; 127s/1/○/" "$work/utf8.dat" |
    iconv -f UTF-8 -t CP932 >"$dat"
run_dialog "key alt+y"
cmp -s "$dat" "$work/utf8.dat" || fail "OK did not keep the Shift_JIS settings' comments and flags"

# 6. OK with a read-only settings file: a message box says the settings were not saved; once
#    it is closed the program ends, the file unchanged and the failure told on stderr too.
# (Called from run_dialog, whose $wid is the dialog window.)
close_message_box() {
    local box="" waited=0
    until [[ -n "$box" ]]; do
        ((waited++ < 150)) || fail "no message box after a failed save"
        sleep 0.2
        box=$(xdotool search --onlyvisible --name '^kelvo' 2>/dev/null | grep -vx "$wid" | head -n 1)
    done
    # A box that has only just appeared may not take keys yet, and Wine takes a moment to
    # close it.
    sleep 1
    xdotool windowfocus --sync "$box" key Return
    waited=0
    while xdotool search --onlyvisible --name '^kelvo' 2>/dev/null | grep -qx "$box"; do
        ((waited++ < 100)) || fail "the message box did not close"
        sleep 0.2
    done
}
chmod a-w "$dat"
run_dialog "type --delay 40 changed" "key Return" "!close_message_box"
chmod u+w "$dat"
cmp -s "$dat" "$work/utf8.dat" || fail "a read-only settings file was changed"
grep -q "the settings could not be saved in" "$work/wine.log" || fail "no message on stderr"

# 7. OK with a distance that is no number: a message box names it and the dialog stays open
#    with the field selected; typed again with the input method's full-width digits, OK saves
#    the number. (The dialog opens on tab 2, whose row 1 is drawn at 2.25.)
run_dialog "key Tab Tab" "type --delay 40 '1,5'" "key Return" "!close_message_box" \
    'windowfocus --sync $wid' "type --delay 250 '２５．５'" "key Return"
expect_line 3 2
expect_line 76 25.5     # tab 2, row 1 distance
expect_line 66 1        # still drawn

# 8. Every tab in one click, the launchers' tab marked: the dialog opens on tab 2, the tab
#    of the launchers, whose caption sits on its own colour (another tab's does not). Then each
#    of the 40 tabs, in a mixed order, is clicked once and given a comment; on tab 5 the end
#    caps are turned on with a projection of 30. OK stores every comment, the caps, and the
#    last tab clicked as the launchers' tab.
# The colour of the pixel at client x, y as rrggbb.
pixel() { import -window "$wid" -crop "1x1+$1+$2" +repage -depth 8 txt:- | grep -oiE '#[0-9a-f]{6}' | head -n 1 | tr -d '#' | tr 'A-F' 'a-f'; }
check_launcher_mark() {
    local marked other
    marked=$(pixel $(($(tab_x 2) - 9)) "$(tab_y 2)")
    other=$(pixel $(($(tab_x 3) - 9)) "$(tab_y 3)")
    [[ $marked == ffd678 ]] || fail "the launchers' tab 2 is not marked (colour $marked)"
    [[ $other != ffd678 ]] || fail "tab 3 is marked as the launchers' tab"
}
# The comment box (a click there gives it the keyboard: the tabs' buttons do not take it; the
# comment it shows is then selected, so that typing replaces it).
editc_x=200
editc_y=$((8 + 24 + 69 + 12))
order=()
for i in $(seq 0 39); do order+=($(((i * 17 + 39) % 40 + 1))); done
steps=("!check_launcher_mark")
for t in "${order[@]}"; do
    steps+=("!click_tab $t" "mousemove --window \$wid $editc_x $editc_y click 1" "key End shift+Home" "type --delay 20 c$t")
    # Tab 5: after the comment, Tab through the ten rows' 60 controls to the caps' box.
    if [[ $t == 5 ]]; then
        steps+=("!for _ in \$(seq 60); do xdotool key Tab; done" "key Tab space Tab" "type --delay 40 30")
    fi
done
run_dialog "${steps[@]}" "key Return"
for t in $(seq 40); do expect_line $((4 + 61 * (t - 1))) "c$t"; done
expect_line 3 "${order[39]}"        # the last tab clicked is the launchers' tab
expect_line $((2443 + 5)) 1         # tab 5: end caps on
expect_line $((2483 + 5)) 30        # projecting 30
expect_line $((2443 + 4)) 0

echo "dialog end-to-end: 8 passed, 0 failed"
