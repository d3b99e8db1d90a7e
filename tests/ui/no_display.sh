#!/usr/bin/env bash
# The program started with no display to open its window on: it says so in Russian, naming what the
# environment gives, and ends with status 1 instead of Qt's abort.
#   no_display.sh PROGRAM
set -uo pipefail
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failed=0
# Each case: the environment, then the first line the program must write.
check() {
    local first=$1
    shift
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$folder" "$@" \
        "$program" 2>"$folder/stderr" </dev/null || status=$?
    local said
    said=$(grep -v '^error: XDG_RUNTIME_DIR' "$folder/stderr" | head -1)
    if [[ $status -ne 1 || "$said" != "tarvel: $first" ]]; then
        echo "FAIL ($*): status $status, said:"
        cat "$folder/stderr"
        failed=1
    fi
}
check "Программе негде открыть окно: не задан ни дисплей X (переменная DISPLAY), ни дисплей Wayland (WAYLAND_DISPLAY). Запустите её в графическом сеансе."
check "Программе не удалось открыть окно: дисплей X «:99999» не отвечает. Запустите её в графическом сеансе." \
      DISPLAY=:99999
check "Программе не удалось открыть окно: дисплей Wayland «nothing-here» не отвечает. Запустите её в графическом сеансе." \
      WAYLAND_DISPLAY=nothing-here QT_QPA_PLATFORM=wayland
check "Программе не удалось открыть окно: дисплей X «:99999» и дисплей Wayland «nothing-here» не отвечают. Запустите её в графическом сеансе." \
      DISPLAY=:99999 WAYLAND_DISPLAY=nothing-here XDG_SESSION_TYPE=wayland
[[ $failed -eq 0 ]] && echo "no display: the report in Russian, status 1"
exit $failed
