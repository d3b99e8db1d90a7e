# The time a package stamps on its files: SOURCE_DATE_EPOCH when the builder sets it (as Debian's do),
# else the date of the last commit, so that one commit gives one package whoever builds it.
#   source tools/package-epoch.sh; tarvel_package_epoch SOURCE_DIR
tarvel_package_epoch() {
    if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
        echo "$SOURCE_DATE_EPOCH"
    else
        git -C "$1" log -1 --format=%ct 2>/dev/null || date -r "$1/CMakeLists.txt" +%s
    fi
}
