# Shell functions for scripts that drive the program on an X display (sourced, not run).

# Prints the id of the program's first visible window once it is mapped, waiting up to thirty seconds;
# prints nothing if none appears.
tarvel_wait_for_window() {
    local window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --classname tarvel 2>/dev/null | head -1 || true)
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    echo "$window"
}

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
