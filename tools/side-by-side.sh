# Shell functions that run commands side by side, each in a process group of its own with its output in
# a log, for the caller to print whole as each ends (sourced, not run). Whatever still runs when the
# sourcing script exits is stopped with its whole group (Wine, Xvfb, chroots' commands).

declare -A side_keys=() side_logs=() side_starts=()
side_stop() {
    local pid
    for pid in "${!side_keys[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap side_stop EXIT

# side_start KEY LOG COMMAND...: starts the command, its output into LOG and the time it ends into LOG.end.
side_start() {
    local key=$1 log=$2
    shift 2
    setsid bash -c '"$@"; status=$?; date +%s >"$0"; exit $status' "$log.end" "$@" >"$log" 2>&1 &
    side_keys[$!]=$key
    side_logs[$key]=$log
    side_starts[$key]=$(date +%s)
}

# side_next: waits for the next command to end and sets side_key, side_status and side_seconds (from its
# start to its own end); fails when none is left.
side_next() {
    local pid
    [[ ${#side_keys[@]} -gt 0 ]] || return 1
    side_status=0
    wait -n -p pid "${!side_keys[@]}" || side_status=$?
    side_key=${side_keys[$pid]}
    unset "side_keys[$pid]"
    side_seconds=$(($(cat "${side_logs[$side_key]}.end" 2>/dev/null || date +%s) - side_starts[$side_key]))
}
