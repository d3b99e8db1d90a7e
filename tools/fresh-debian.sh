#!/usr/bin/env bash
# Runs a command in a clean clone of this repository inside a brand-new Debian 12 root, as a new user
# of the README would: nothing installed but what debootstrap puts in a minimal system.
#   tools/fresh-debian.sh [--keep] [--copy FOLDER]... [COMMAND [ARGS...]]     default: ./test
# --copy puts a copy of FOLDER (built packages, say) in the root's /root, beside the clone.
# The root is made in build/fresh-debian/ from a cached debootstrap tarball, new for every run, and is
# removed afterwards unless --keep is given. It reaches Debian's archive and the npm registry as this
# machine does (its apt sources, certificate authorities and name servers). Mounts are made in a mount
# namespace of the script's own, so none outlives it or shows outside it.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tools/debian-tree.sh"
keep=no
copies=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --keep) keep=yes; shift ;;
        --copy) copies+=("$(realpath "$2")"); shift 2 ;;
        *) break ;;
    esac
done
[[ $# -gt 0 ]] || set -- ./test
[[ $(id -u) -eq 0 ]] || { echo "fresh-debian.sh: runs as root (debootstrap, chroot, mounts)" >&2; exit 1; }
"$source_dir/tools/install-deps.sh" --only debootstrap git

folder=$source_dir/build/fresh-debian
base=$(tarvel_debian_base "$folder")
# A root of its own for every run, so that runs side by side never share one.
root=$(mktemp -d "$folder/root.XXXXXX")
tar --numeric-owner -C "$root" -xf "$base"
# The root lives for one run: dpkg need not sync every file it unpacks (as Debian's container images
# have it), which for the thousand packages of the whole suite saves minutes and changes nothing installed.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
tarvel_trust_host "$root"
git clone -q --no-hardlinks "$source_dir" "$root/root/tarvel"
for copy in "${copies[@]}"; do cp -a "$copy" "$root/root/"; done
echo "Brand-new Debian 12 root $root, clone at $(git -C "$root/root/tarvel" log -1 --format='%h %s')"
echo "Running: $*"

# The variables a login would have, and this machine's proxy settings, if any, for the archive.
environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8
             TERM="${TERM:-dumb}" CI="${CI:-}")
for name in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [[ -z "${!name:-}" ]] || environment+=("$name=${!name}")
done
# Node.js keeps certificate authorities of its own; the host's bundle stands for the ones it adds.
[[ -z "${NODE_EXTRA_CA_CERTS:-}" ]] || environment+=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)

status=0
unshare --mount --propagation private -- bash -c '
    root=$1; shift
    unmount() { for point in dev/pts dev/shm dev proc; do
                    mountpoint -q "$root/$point" && umount -l "$root/$point"; done; return 0; }
    trap unmount EXIT
    set -e
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    mount --bind /dev/pts "$root/dev/pts"
    set +e
    chroot "$root" /usr/bin/env -i "$@"
' fresh-debian "$root" "${environment[@]}" /bin/bash -c 'cd /root/tarvel && exec "$@"' command "$@" || status=$?

# The mount namespace is gone, and its mounts with it; a mount seen here would be another's.
if [[ $keep == no ]] && ! findmnt -rn -o TARGET | grep -q "^$root/"; then rm -rf "$root"; fi
if [[ $status -eq 0 ]]; then
    echo "fresh Debian 12: '$*' passed"
else
    echo "fresh Debian 12: '$*' failed with status $status"
fi
exit $status
