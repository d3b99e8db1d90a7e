# Shell functions for scripts that drive the program on an X display (sourced, not run).

# Prints the id of the program's first visible window once it is mapped, waiting up to ten seconds;
# prints nothing if none appears.
tarvel_wait_for_window() {
    local window=""
    for _ in $(seq 100); do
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
