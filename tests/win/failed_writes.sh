#!/usr/bin/env bash
# Run mode under Wine when the answer cannot be written: a read-only JWC_TEMP.TXT, and a
# read-only folder. kelvo.exe must leave the file as Jw_cad wrote it (never half an answer,
# no temporary file) and say so on stderr.
#
#   tests/win/failed_writes.sh path/to/kelvo.exe
#
# Uses WINEPREFIX when it is set (an initialised prefix), else Wine's default prefix.
set -euo pipefail

[[ $# -eq 1 && -f "$1" ]] || { echo "usage: $0 path/to/kelvo.exe" >&2; exit 2; }
exe=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-failed-writes.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

printf 'bz\r\nlg3\r\nly5\r\n0 0 10 0\r\n' >"$work/input"
passed=0 skipped=0

# Runs mode 1 in a fresh folder whose JWC_TEMP.TXT, or the folder itself, is read-only.
check_protected() {
    local what=$1 app="$work/$1"
    mkdir -p "$app"
    cp "$exe" "$app/kelvo.exe"
    cp "$work/input" "$app/JWC_TEMP.TXT"
    case "$what" in
        read-only-file) chmod a-w "$app/JWC_TEMP.TXT" ;;
        read-only-folder) chmod a-w "$app" ;;
    esac
    (cd "$app" && timeout 120 wine "$app/kelvo.exe" 1) >"$work/$what.log" 2>&1 || true
    chmod u+w "$app" "$app/JWC_TEMP.TXT"
    cmp -s "$app/JWC_TEMP.TXT" "$work/input" || fail "$what: JWC_TEMP.TXT was changed"
    [[ ! -e "$app/JWC_TEMP.TXT.kelvo-tmp" ]] || fail "$what: temporary file left behind"
    grep -q "the answer could not be written to .*; the file still holds what Jw_cad wrote." "$work/$what.log" || fail "$what: nothing on stderr"
    passed=$((passed + 1))
}

check_protected read-only-file
if [[ $(id -u) -eq 0 ]]; then
    echo "read-only folder: skipped (root writes into read-only folders)"
    skipped=$((skipped + 1))
else
    check_protected read-only-folder
fi
echo "failed writes under Wine: $passed passed, $skipped skipped, 0 failed"
