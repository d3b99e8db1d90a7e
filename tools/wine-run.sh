#!/usr/bin/env bash
# Runs a Windows program under Debian's Wine, in a private prefix that is made on first use (never the
# user's own ~/.wine), without the Mono and Gecko installers Wine would otherwise offer.
#   [WINEARCH=win32] tools/wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
# WINEARCH=win32 makes and runs a 32-bit prefix, as 32-bit Windows is (Debian's wine32); otherwise the
# prefix is 64-bit (wine64), where a 32-bit program runs as on 64-bit Windows.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
if [[ "${WINEARCH:-win64}" == win32 ]]; then
    wine=/usr/lib/wine/wine
    [[ -x "$wine" ]] || { echo "wine-run.sh: a 32-bit prefix needs Debian's wine32 (tools/install-deps.sh --windows)" >&2; exit 1; }
fi
if [[ ! -f "$prefix/system.reg" ]]; then
    mkdir -p "$prefix"
    (
        flock 9
        if [[ ! -f "$prefix/system.reg" ]]; then
            "$wine" wineboot --init >/dev/null 2>&1 || true
            /usr/lib/wine/wineserver -w # the registry reaches its files when the server ends
        fi
    ) 9>"$prefix.lock"
fi
# Wine takes the user's locale (the decimal separator) and the encoding of file names from the C library's
# locale, which must exist: one the system lacks is generated beside the prefix.
if [[ -n "${LC_ALL:-}" && "$LC_ALL" == *.UTF-8 ]] && ! locale -a 2>/dev/null | grep -qix "${LC_ALL%.UTF-8}.utf8"; then
    locales=$prefix-locales
    mkdir -p "$locales"
    (
        flock 9
        [[ -d "$locales/$LC_ALL" ]] || localedef -i "${LC_ALL%.UTF-8}" -f UTF-8 "$locales/$LC_ALL"
    ) 9>"$locales.lock"
    export LOCPATH=$locales
fi
exec "$wine" "$@"
