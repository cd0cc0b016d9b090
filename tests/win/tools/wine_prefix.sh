#!/usr/bin/env bash
# Makes the Wine prefix in WINEPREFIX a Japanese Windows, as Jw_cad users have it: made under
# the locale ja_JP.UTF-8, so that its ANSI code page is 932 (Shift_JIS) and its system fonts
# carry the Japanese character set. A prefix that this script did not make under that locale
# (no note of it in the prefix) or whose code page is not 932 is removed and made again, so
# point WINEPREFIX at a prefix of the tests only. Reports the code page, or stops with status 1
# when it is not 932, since every Wine test would then read Shift_JIS as another code page.
#
#   WINEPREFIX=path tests/win/tools/wine_prefix.sh
#
# Needs wine and the generated locale ja_JP.UTF-8 (scripts/test generates it).
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

locale=ja_JP.UTF-8
[[ -n "${WINEPREFIX:-}" ]] || fail "WINEPREFIX is not set"
locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8' ||
    fail "the locale $locale is missing: generate it (Debian's locales package; scripts/test does)"
export LANG=$locale LC_ALL=$locale WINEDEBUG=-all
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# The ANSI code page in the prefix's registry (value ACP of the key
# HKLM\System\CurrentControlSet\Control\Nls\CodePage, whose name has any case); empty when
# there is no prefix yet.
ansi_code_page() {
    [[ -f "$WINEPREFIX/system.reg" ]] || return 0
    local key='[system\\\\currentcontrolset\\\\control\\\\nls\\\\codepage]'
    awk -v key="$key" '/^\[/ { section = index(tolower($0), key) == 1 }
         section && /^"ACP"=/ { gsub(/"/, "", $0); sub(/^ACP=/, "", $0); print; exit }' \
        "$WINEPREFIX/system.reg"
}

# Wine rewrites the code page from the locale at every start, but the fonts and settings made
# with the prefix stay: the note says under which locale the prefix was made.
note="$WINEPREFIX/kelvo-prefix-locale"
acp=$(ansi_code_page)
if [[ -f "$WINEPREFIX/system.reg" ]] &&
    [[ "$acp" != 932 || "$(cat "$note" 2>/dev/null)" != "$locale" ]]; then
    echo "Wine prefix $WINEPREFIX was not made under $locale: making it again"
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
fi
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    timeout 300 wineboot -i >/dev/null 2>&1 || true
    wineserver -w 2>/dev/null || true
    [[ ! -f "$WINEPREFIX/system.reg" ]] || echo "$locale" >"$note"
fi
wineserver -w 2>/dev/null || true

acp=$(ansi_code_page)
[[ "$acp" == 932 ]] || fail "the Wine prefix $WINEPREFIX has ANSI code page ${acp:-unknown}, \
not 932 (Japanese): Wine would not read Shift_JIS as Jw_cad users' Windows does"
echo "Wine prefix $WINEPREFIX: ANSI code page 932 (Japanese Windows)"
