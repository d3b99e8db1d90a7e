#!/usr/bin/env bash
# The program itself in a Wayland session (under wayland_desktop.sh): as an ordinary session starts it,
# with no platform named, it runs as a Wayland client, names itself by the desktop entry's name (its app
# id) and its window by the caption, and draws the window.
#   wayland_start.sh PROGRAM
set -uo pipefail
program=$1
log=$(mktemp)
trap 'kill "$pid" 2>/dev/null; rm -f "$log"' EXIT
cd "$(dirname "$0")/../.." || exit 1 # the shipped tables in txt/
env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 "$program" 2>"$log" &
pid=$!
drawn() { grep -q -- '-> wl_surface@[0-9]*\.attach(wl_buffer@' "$log" && grep -q -- '-> wl_surface@[0-9]*\.commit()' "$log"; }
for _ in $(seq 300); do
    drawn && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
failed=0
fail() { echo "FAIL: $*"; failed=1; }
drawn || fail "no window was drawn"
kill -0 "$pid" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$log" | tail -5)"
grep -q -- '-> xdg_toplevel@[0-9]*\.set_app_id("org.tarvel.Tarvel")' "$log" ||
    fail "app id: $(grep -o 'set_app_id(.*)' "$log" || echo none)"
grep -q -- '-> xdg_toplevel@[0-9]*\.set_title("ТАРВЕЛЬ_1.2")' "$log" ||
    fail "title: $(grep -o 'set_title(.*)' "$log" || echo none)"
[[ $failed -eq 0 ]] && echo "a Wayland client: app id org.tarvel.Tarvel, window «ТАРВЕЛЬ_1.2» drawn"
exit $failed
