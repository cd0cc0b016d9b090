#!/usr/bin/env bash
# Checks kelvo's four Jw_cad launchers and runs the three run-mode launchers under Wine.
#
#   launchers.sh <kelvo.exe> [folder]
#
# folder holds the launchers (default: the repository's jwcad/). Each launcher must decode as
# Shift_JIS, end every line in CR LF, carry exactly the REM directives Jw_cad needs (with a
# prompt where the user indicates something) and call kelvo.exe from its own folder with its
# parameter. Under Wine, "cmd /c kelvo1.bat" (kelvo2.bat, kelvo3.bat) in a folder holding
# kelvo.exe, its settings and a prepared JWC_TEMP.TXT must leave the same answer as
# "kelvo.exe 1" (2, 3) started directly. The settings launcher opens the dialog, which waits for
# the user: it is only read.
# The folder also holds the starter settings, with which a first run in it must draw, and
# "kelvo.exe 1 N" must draw with tab N.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
(($# >= 1)) || fail "usage: launchers.sh <kelvo.exe> [folder]"
exe=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(realpath "${2:-$root/jwcad}")
[ -f "$exe" ] || fail "no kelvo.exe at $1"

click=" (L)free (R)Read"

# check_launcher <file> <call line> <directive>...: the static shape of one launcher.
check_launcher() {
    local file=$1 call=$2
    shift 2
    local name
    name=$(basename "$file")
    [ -f "$file" ] || fail "$name is missing from $folder"

    iconv -f CP932 -t UTF-8 "$file" >/dev/null 2>&1 || fail "$name does not decode as Shift_JIS"
    local lf cr crlf
    lf=$(tr -cd '\n' <"$file" | wc -c)
    cr=$(tr -cd '\r' <"$file" | wc -c)
    crlf=$(LC_ALL=C grep -c $'\r$' "$file" || true)
    [ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" = "0a" ] || fail "$name: last line has no CR LF"
    [ "$lf" = "$cr" ] && [ "$lf" = "$crlf" ] || fail "$name: not every line ends in CR LF"
    # Where cmd.exe does not read Shift_JIS, a second byte that looks like % ^ or | would act
    # inside a REM line.
    if LC_ALL=C grep -naP '^REM .*[%^|]' "$file" >/dev/null; then
        fail "$name: a REM line holds a byte read as % ^ or |"
    fi

    local lines=()
    mapfile -t lines < <(iconv -f CP932 -t UTF-8 "$file" | tr -d '\r')
    local memo=${lines[0]}
    [[ $memo =~ ^REM\ [^#]+$ ]] || fail "$name: line 1 must be the memo, a REM line without #"

    # The directives: REM, a blank, the directive at byte 5 (Jw_cad reads a # within the first
    # 10 bytes), then for prompting directives a blank and the prompt.
    local got=() i=1 line directive prompt
    while ((i < ${#lines[@]})); do
        line=${lines[i]}
        i=$((i + 1))
        [[ $line =~ ^REM\ (#[a-z0-9-]+)(\ (.*))?$ ]] || fail "$name: '$line' is no directive"
        directive=${BASH_REMATCH[1]} prompt=${BASH_REMATCH[3]}
        got+=("$directive")
        case "$directive" in
        "#hc") [[ -n $prompt && $prompt != *"#"* ]] || fail "$name: #hc needs a prompt without #" ;;
        "#1-" | "#2")
            [[ $prompt == *"$click" && ${#prompt} -gt ${#click} && $prompt != *"#"* ]] ||
                fail "$name: $directive needs a prompt without # ending in '$click'"
            ;;
        *) [ -z "$prompt" ] || fail "$name: $directive takes no text" ;;
        esac
        [ "$directive" = "#e" ] && break
    done
    [ "${got[*]}" = "$*" ] || fail "$name: directives '${got[*]}', expected '$*'"

    local rest=("${lines[@]:i}")
    [ "${#rest[@]}" = 2 ] && [ "${rest[0]}" = "@echo off" ] && [ "${rest[1]}" = "$call" ] ||
        fail "$name: after #e expected '@echo off' and '$call', got '${rest[*]}'"
}

# Point 1 with "#1-": Jw_cad draws a guide line between point 1 and the next point while it
# asks for point 2, which is plain "#2" (a "-" there would ask for a point 3 that never comes).
run_directives=("#jww" "#cd" "#h1" "#hc" "#zw" "#1-" "#2" "#e")
check_launcher "$folder/kelvo1.bat" '"%~dp0kelvo.exe" 1' "${run_directives[@]}"
check_launcher "$folder/kelvo2.bat" '"%~dp0kelvo.exe" 2' "${run_directives[@]}"
check_launcher "$folder/kelvo3.bat" '"%~dp0kelvo.exe" 3' "${run_directives[@]}"
check_launcher "$folder/kelvo_settei.bat" '"%~dp0kelvo.exe"' "#jww" "#cd" "#e"
echo "launchers: Shift_JIS, CR LF, directives and calls as expected"

# ---- Under Wine -------------------------------------------------------------------------
command -v wine >/dev/null || fail "wine is not installed"
# A Japanese Windows, as Jw_cad users have it.
export WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
work=$(mktemp -d)
own_prefix=""
cleanup() {
    [ -z "$own_prefix" ] || wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${WINEPREFIX:-}" ]; then
    own_prefix="$work/wineprefix"
    export WINEPREFIX=$own_prefix
    bash "$root/tests/win/tools/wine_prefix.sh" >/dev/null || fail "no Japanese Wine prefix"
fi

# A folder as Jw_cad leaves it: kelvo.exe, its settings (tab 1: rows at 5 and 10) and the
# selection of the bundled example.
prepare() {
    mkdir -p "$1"
    cp "$exe" "$1/kelvo.exe"
    cp "$root/examples/kelvo.dat" "$root/examples/JWC_TEMP.TXT" "$1/"
}

answers=()
for mode in 1 2 3; do
    launcher="kelvo$mode.bat"
    viaBat="$work/bat$mode" direct="$work/direct$mode"
    prepare "$viaBat"
    cp "$folder/$launcher" "$viaBat/"
    prepare "$direct"
    # A launcher that opened the dialog instead would wait forever: the timeout catches it.
    (cd "$viaBat" && timeout 300 wine cmd /c "$launcher" >/dev/null 2>&1) ||
        fail "cmd /c $launcher failed or timed out"
    (cd "$work" && timeout 300 wine "$direct/kelvo.exe" "$mode" >/dev/null 2>&1) ||
        fail "kelvo.exe $mode failed or timed out"

    cmp -s "$direct/JWC_TEMP.TXT" "$root/examples/JWC_TEMP.TXT" &&
        fail "kelvo.exe $mode left JWC_TEMP.TXT unchanged"
    cmp -s "$viaBat/JWC_TEMP.TXT" "$direct/JWC_TEMP.TXT" ||
        fail "$launcher answered differently from kelvo.exe $mode"
    answers+=("$viaBat/JWC_TEMP.TXT")
    echo "$launcher: same answer as kelvo.exe $mode"
done
# The two modes draw differently on this example, so each launcher passed its own mode.
cmp -s "${answers[0]}" "${answers[1]}" && fail "kelvo1.bat and kelvo2.bat gave the same answer"

# The first run in the folder as unpacked, before any settings of one's own: the centre lines
# of a room, picked near a corner, the side point inside. Tab 1 of the starter settings
# draws the wall faces, and no settings file is written.
[ -f "$folder/kelvo_start.dat" ] || fail "no starter settings kelvo_start.dat in $folder"
first="$work/first-run"
mkdir "$first"
cp "$exe" "$first/kelvo.exe"
cp "$folder/kelvo_start.dat" "$first/"
printf '%s\r\n' hq "hp1- 10 0" "hp2 2000 1500" lg0 ly0 lc2 lt1 "0 0 4000 0" "4000 0 4000 3000" \
    "4000 3000 0 3000" "0 3000 0 0" >"$first/JWC_TEMP.TXT"
(cd "$work" && timeout 300 wine "$first/kelvo.exe" 1 >/dev/null 2>&1) || fail "kelvo.exe 1 failed"
answer=$(tr -d '\r' <"$first/JWC_TEMP.TXT")
! grep -q '^he' <<<"$answer" || fail "the first run drew nothing: $(grep '^he' <<<"$answer")"
grep -qx -- '-75 -75 4075 -75' <<<"$answer" || fail "the first run did not draw tab 1's walls"
[ "$(grep -cE '^-?[0-9]' <<<"$answer")" = 16 ] || fail "the closed room got more than its walls: $answer"
[ ! -e "$first/kelvo.dat" ] || fail "the first run wrote kelvo.dat"
echo "launchers: the first run draws with the starter settings"

# An open L-shaped wall with the same tab: its two free ends are closed by caps across the
# boards at +87.5 and -87.5.
printf '%s\r\n' hq "hp1- 10 0" "hp2 2000 1500" lg0 ly0 lc2 lt1 "0 0 4000 0" "4000 0 4000 3000" \
    >"$first/JWC_TEMP.TXT"
(cd "$work" && timeout 300 wine "$first/kelvo.exe" 1 >/dev/null 2>&1) || fail "kelvo.exe 1 failed"
answer=$(tr -d '\r' <"$first/JWC_TEMP.TXT")
# (x at the start is 0 give or take a rounding error, as the boards' own ends.)
for cap in '[^ ]+ -87\.5 [^ ]+ 87\.5' '4087\.5 3000 3912\.5 3000'; do
    grep -qxE -- "$cap" <<<"$answer" || fail "no cap $cap at the open wall's end: $answer"
done
[ "$(grep -cE '^-?[0-9]' <<<"$answer")" = 10 ] || fail "the open wall: not 8 faces and 2 caps: $answer"
echo "launchers: tab 1 of the starter settings caps an open wall at both ends"

# A launcher of its own tab: "kelvo.exe 1 6" draws tab 6 (a kerb at 150) whatever tab is
# stored; "kelvo.exe 1 41" answers why it draws nothing.
printf '%s\r\n' hq "hp1- 10 0" "hp2 2000 1500" lg0 ly0 "0 0 4000 0" >"$first/JWC_TEMP.TXT"
(cd "$work" && timeout 300 wine "$first/kelvo.exe" 1 6 >/dev/null 2>&1) || fail "kelvo.exe 1 6 failed"
# (x of the first point is 0 give or take a rounding error of Wine's maths.)
grep -qE '^[^ ]+ 150 4000 150$' < <(tr -d '\r' <"$first/JWC_TEMP.TXT") ||
    fail "kelvo.exe 1 6 did not draw tab 6"
printf '%s\r\n' hq "hp1- 10 0" "hp2 2000 1500" lg0 ly0 "0 0 4000 0" >"$first/JWC_TEMP.TXT"
(cd "$work" && timeout 300 wine "$first/kelvo.exe" 1 41 >/dev/null 2>&1) || fail "kelvo.exe 1 41 failed"
answer=$(iconv -f CP932 -t UTF-8 "$first/JWC_TEMP.TXT" | tr -d '\r')
[[ $(tail -n 1 <<<"$answer") == "he タブ番号は"* ]] || fail "kelvo.exe 1 41 did not say why: $answer"
printf '%s\r\n' hq "hp1- 10 0" "hp2 2000 1500" lg0 ly0 "0 0 4000 0" >"$first/JWC_TEMP.TXT"
(cd "$work" && timeout 300 wine "$first/kelvo.exe" 1 40 >/dev/null 2>&1) || fail "kelvo.exe 1 40 failed"
answer=$(iconv -f CP932 -t UTF-8 "$first/JWC_TEMP.TXT" | tr -d '\r')
[[ $(tail -n 1 <<<"$answer") == "he bat ファイルで指定したタブ 40 に作図する行がありません。"*"でタブ 40 を表示し"* ]] ||
    fail "kelvo.exe 1 40 on the empty tab 40 did not name it: $answer"
echo "launchers: kelvo.exe 1 N runs with tab N, and says so for a number that names no tab"
echo "launchers: all checks passed"
