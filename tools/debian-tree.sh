# Shell functions for the packaging scripts (sourced, not run).

# The archive this machine installs Debian 12 from, as apt has it configured: one source line for each
# of bookworm, bookworm-updates and bookworm-security that it has, bookworm first. Fails, saying so, when
# there is no bookworm. A root made here reaches the archive as the host does.
tarvel_debian_sources() {
    local suite site
    for suite in bookworm bookworm-updates bookworm-security; do
        site=$(apt-get indextargets --format '$(SITE) $(RELEASE)' 2>/dev/null |
            awk -v suite="$suite" '$2 == suite {print $1; exit}')
        if [[ -n "$site" ]]; then
            echo "deb $site $suite main"
        elif [[ $suite == bookworm ]]; then
            echo "this machine's apt has no Debian 12 (bookworm) archive configured" >&2
            return 1
        fi
    done
}

# The site of the first of those lines, bookworm's.
tarvel_debian_main() {
    awk 'NR == 1 {print $2}' <<<"$1"
}

# Makes (once) a tarball of a brand-new minimal Debian 12 root in $1 with debootstrap, its apt sources
# those of this machine, and prints its path. Each user of it unpacks a copy, so the tarball stays as
# debootstrap left it. Runs side by side make it once: the others wait for it (call it in a subshell,
# as $(...) is, which lets the lock go).
tarvel_debian_base() {
    local folder=$1 base="$1/bookworm-minbase.tar" sources main
    mkdir -p "$folder"
    exec 8>"$folder/base.lock"
    flock 8
    if [[ -s "$base" ]]; then
        echo "$base"
        return 0
    fi
    command -v debootstrap >/dev/null || { echo "debootstrap is not installed (apt-get install debootstrap)" >&2; return 1; }
    sources=$(tarvel_debian_sources) || return 1
    main=$(tarvel_debian_main "$sources")
    mkdir -p "$folder"
    rm -rf "$folder/base.tmp"
    echo "Debian 12 root from $main (debootstrap, log in $folder/debootstrap.log)" >&2
    if ! debootstrap --variant=minbase --components=main bookworm "$folder/base.tmp" "$main" \
            >"$folder/debootstrap.log" 2>&1; then
        tail -5 "$folder/debootstrap.log" >&2
        rm -rf "$folder/base.tmp"
        echo "debootstrap could not make a Debian 12 root from $main: is the archive reachable?" >&2
        return 1
    fi
    echo "$sources" >"$folder/base.tmp/etc/apt/sources.list"
    rm -rf "$folder/base.tmp/var/cache/apt/archives/"*.deb
    tar --numeric-owner -C "$folder/base.tmp" -cf "$base.tmp" . && mv "$base.tmp" "$base"
    rm -rf "$folder/base.tmp"
    echo "$base"
}

# Makes root $1 trust the certificate authorities this machine trusts, now and after its own
# ca-certificates package is installed, and resolve names as this machine does.
tarvel_trust_host() {
    local bundle=/etc/ssl/certs/ca-certificates.crt
    if [[ -s "$bundle" ]]; then
        mkdir -p "$1/usr/local/share/ca-certificates" "$1/etc/ssl/certs"
        cp "$bundle" "$1/usr/local/share/ca-certificates/host-authorities.crt"
        cp "$bundle" "$1/etc/ssl/certs/ca-certificates.crt"
    fi
    cp -L /etc/resolv.conf "$1/etc/resolv.conf" 2>/dev/null || true
    grep -qs localhost "$1/etc/hosts" || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$1/etc/hosts"
}
