# Shell functions for the packaging scripts (sourced, not run). The time a package stamps on its files:
# SOURCE_DATE_EPOCH when the builder sets it (as Debian's do), else the date of the last commit, so that
# one commit gives one package whoever builds it.
#   source tools/package-epoch.sh; tarvel_package_epoch SOURCE_DIR; tarvel_copy_tree SOURCE_DIR COPY
tarvel_package_epoch() {
    if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
        echo "$SOURCE_DATE_EPOCH"
    else
        git -C "$1" log -1 --format=%ct 2>/dev/null || date -r "$1/CMakeLists.txt" +%s
    fi
}

# Copies the files of tree $1 that git knows of (the edited and the new ones included, the ignored ones
# not) into folder $2, as a clone with the same edits would hold them; a tree outside git is copied
# without its build folder.
tarvel_copy_tree() {
    mkdir -p "$2"
    if git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$1" && git ls-files -z --cached --others --exclude-standard |
            tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xmf - -C "$2"
    else
        (cd "$1" && tar --exclude=./build -cf - .) | tar -xmf - -C "$2"
    fi
}
