# Shell functions for scripts that drive the program on an X display (sourced, not run).

# What these functions started, stopped when the script exits: the window manager before its display.
TARVEL_X11_PIDS=()
tarvel_x11_stop() {
    local pid
    for pid in "${TARVEL_X11_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -z "${TARVEL_XVFB_STATE:-}" ]] || rm -rf "$TARVEL_XVFB_STATE"
}

# Starts an Xvfb display of this script's own and exports DISPLAY. The server itself picks a display
# number that is free (-displayfd), so scripts running side by side never share one. It stops when the
# script exits.
tarvel_start_xvfb() {
    local state
    state=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "${TARVEL_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$state/display" 2>"$state/log" &
    TARVEL_XVFB_PID=$!
    TARVEL_XVFB_STATE=$state
    TARVEL_X11_PIDS=("$TARVEL_XVFB_PID" "${TARVEL_X11_PIDS[@]}")
    trap tarvel_x11_stop EXIT
    for _ in $(seq 200); do
        [[ -s "$state/display" ]] && break
        sleep 0.05
    done
    [[ -s "$state/display" ]] || { echo "Xvfb did not start: $(cat "$state/log")" >&2; return 1; }
    export DISPLAY=":$(head -1 "$state/display")"
}

# Starts mutter, GNOME's window manager, on the display of tarvel_start_xvfb, with a session bus of its
# own (it wants one), and waits until it manages the screen.
tarvel_start_window_manager() {
    local state=$TARVEL_XVFB_STATE
    mkdir -m 700 "$state/runtime"
    dbus-daemon --session --nofork --print-address 3 3>"$state/bus" 2>"$state/bus.log" &
    TARVEL_X11_PIDS=("$!" "${TARVEL_X11_PIDS[@]}")
    for _ in $(seq 200); do
        [[ -s "$state/bus" ]] && break
        sleep 0.05
    done
    [[ -s "$state/bus" ]] || { echo "no session bus: $(cat "$state/bus.log")" >&2; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$state/bus") XDG_RUNTIME_DIR=$state/runtime \
        mutter --x11 --replace --sm-disable >"$state/wm.log" 2>&1 &
    TARVEL_X11_PIDS=("$!" "${TARVEL_X11_PIDS[@]}")
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "mutter did not start: $(cat "$TARVEL_XVFB_STATE/wm.log")" >&2
    return 1
}

# Prints the id of the first visible window that xdotool's search finds by the criteria given (say
# --pid PID, or --name PATTERN for a program another process starts, such as Wine's), waiting up to
# thirty seconds; prints nothing if none appears.
tarvel_wait_for_window_where() {
    local window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1 || true)
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    echo "$window"
}

# The first visible window of process $1.
tarvel_wait_for_window() { tarvel_wait_for_window_where --pid "$1"; }

# The window's size as WIDTHxHEIGHT.
tarvel_window_size() {
    xdotool getwindowgeometry "$1" | awk '/Geometry/ {print $2}'
}

# Waits up to thirty seconds for process $1 to end; false if it is still running. A first start on a
# fresh machine can spend seconds building font caches.
tarvel_wait_for_exit() {
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}
