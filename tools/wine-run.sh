#!/usr/bin/env bash
# Runs a Windows program under Debian's Wine, in a private prefix that is made on first use (never the
# user's own ~/.wine), without the Mono and Gecko installers Wine would otherwise offer.
#   tools/wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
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
exec "$wine" "$@"
