#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, and nothing when they are all there. Every script of
# the project installs through here.
#   tools/install-deps.sh          to build and run the program
#   tools/install-deps.sh --test   also to run the test suite, the benchmarks and the package checks
#   tools/install-deps.sh --web    to build the web page (emscripten, and fonttools for its fonts)
#   tools/install-deps.sh --test --web   both, and Chromium, Firefox ESR, WebKitGTK and Node.js for the page's tests
#   tools/install-deps.sh --windows      to cross-build tarvel.exe (64- and 32-bit) and its installer, and run
#                                        them under Wine (wine64, and wine32 of the i386 architecture, which
#                                        is added to dpkg's)
#   tools/install-deps.sh --only NAME...         just these packages
#   tools/install-deps.sh --build-deps [--nocheck]   the build dependencies of debian/control, as
#                                                    dpkg-checkbuilddeps finds them missing
# Another apt or dpkg holding the lock (a software centre, unattended-upgrades) is waited for, for
# TARVEL_APT_LOCK_WAIT seconds (300); apt's output is kept in TARVEL_APT_LOG (a file in /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."

test=no
web=no
windows=no
build_deps=no
nocheck=no
packages=()
only=no
while [[ $# -gt 0 ]]; do
    case "$1" in
        --test) test=yes ;;
        --web) web=yes ;;
        --windows) windows=yes ;;
        --build-deps) build_deps=yes ;;
        --nocheck) nocheck=yes ;;
        --only) only=yes; shift; packages+=("$@"); break ;;
        *) echo "usage: tools/install-deps.sh [--test] [--web] [--windows] | --only NAME... | --build-deps [--nocheck]" >&2
           exit 2 ;;
    esac
    shift
done

if [[ $only == no && $build_deps == no ]]; then
    packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fonts-paratype)
    if [[ $test == yes ]]; then
        packages+=(libgtest-dev libbenchmark-dev libxcb1-dev xvfb xdotool imagemagick
                   desktop-file-utils appstream dpkg-dev file clang-14 libclang-rt-14-dev clang-tidy clang-format
                   lintian man-db groff-base)
        # The window on Wayland (weston's headless compositor and Qt's Wayland platform); under GNOME's
        # window manager on X11 (mutter, which wants a session bus; xprop to see it has started; xrandr for
        # two monitors); under the dark palette GNOME gives it through GTK's theme.
        packages+=(weston qt6-wayland mutter dbus-daemon x11-utils x11-xserver-utils qt6-gtk-platformtheme)
    fi
    if [[ $web == yes ]]; then
        packages+=(emscripten python3-fonttools python3-brotli nodejs)
        # wabt's validator holds the page's WebAssembly to its first version.
        [[ $test == yes ]] && packages+=(chromium googletest wabt)
        # The page's tests in the other two engines: WebKitGTK under Xvfb, in locales generated from Debian's
        # sources (tests/web/CMakeLists.txt).
        [[ $test == yes ]] && packages+=(firefox-esr webkit2gtk-driver xvfb locales)
        # Node.js from elsewhere brings its own npm, which Debian's npm package would conflict with.
        command -v npm >/dev/null 2>&1 || packages+=(npm)
    fi
    if [[ $windows == yes ]]; then
        # GoogleTest's sources for the cross-built suite; locales for Wine's point and comma locales; Xvfb,
        # xdotool and ImageMagick for the window's tests; fonttools for the embedded faces; pefile to read the
        # exe's imports and icons.
        packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 nsis zip unzip googletest locales
                   python3-fonttools python3-pefile fonts-paratype xvfb xdotool imagemagick)
        # The 32-bit program and Wine for it, which is Debian's i386 wine32 beside wine64.
        packages+=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine32:i386)
    fi
fi

# Without dpkg nothing can be told installed or not: what Debian would install is said, with the place
# that gives other distributions' names, and the build goes on where the commands it runs are there
# (CMake then names any library still missing).
if ! command -v dpkg-query >/dev/null 2>&1; then
    if [[ $build_deps == yes ]]; then
        echo "install-deps.sh: the Debian package is built on Debian (dpkg-checkbuilddeps, dpkg-buildpackage)" >&2
        exit 1
    fi
    declare -A command_of=([cmake]=cmake [ninja-build]=ninja [g++]=g++ [pkg-config]=pkg-config [xvfb]=Xvfb
        [xdotool]=xdotool [imagemagick]=convert [clang-14]=clang++-14 [clang-tidy]=clang-tidy
        [clang-format]=clang-format [lintian]=lintian [weston]=weston [mutter]=mutter [emscripten]=emcc
        [nodejs]=node [npm]=npm [chromium]=chromium [firefox-esr]=firefox [webkit2gtk-driver]=WebKitWebDriver
        [wabt]=wasm-validate [wine64]=wine [nsis]=makensis [zip]=zip [unzip]=unzip
        [g++-mingw-w64-x86-64-posix]=x86_64-w64-mingw32-g++-posix [g++-mingw-w64-i686-posix]=i686-w64-mingw32-g++-posix)
    absent=()
    for package in "${packages[@]}"; do
        name=${command_of[$package]:-}
        [[ -z "$name" ]] || command -v "$name" >/dev/null 2>&1 || absent+=("$name")
    done
    echo "install-deps.sh: no dpkg here, so what is installed cannot be checked." \
         "In Debian's names this needs: ${packages[*]}." \
         "Install your distribution's own (docs/building.md, \"Other Linux distributions\")." >&2
    if [[ ${#absent[@]} -gt 0 ]]; then
        echo "install-deps.sh: these commands are not found: ${absent[*]}" >&2
        exit 1
    fi
    exit 0
fi

installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" == "install ok installed" ]]; }
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
build_profile=()
[[ $nocheck == yes ]] && build_profile=(-P nocheck)
# What debian/control still needs, as dpkg-checkbuilddeps says it, into $unmet.
find_unmet() {
    local report
    report=$(dpkg-checkbuilddeps "${build_profile[@]}" 2>&1) && return 0
    [[ "$report" == *"Unmet build dependencies: "* ]] || { echo "$report" >&2; exit 1; }
    unmet=${report#*Unmet build dependencies: }
}
if [[ $build_deps == yes ]]; then
    if ! command -v dpkg-checkbuilddeps >/dev/null; then
        missing+=(dpkg-dev)
    else
        find_unmet
    fi
fi
[[ ${#missing[@]} -eq 0 && -z "${unmet:-}" ]] && exit 0
command -v apt-get >/dev/null || { echo "install-deps.sh: needs Debian's apt-get" >&2; exit 1; }

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
log=${TARVEL_APT_LOG:-$(mktemp /tmp/tarvel-apt.XXXXXX.log)}
wait_limit=${TARVEL_APT_LOCK_WAIT:-300}

# The process that holds one of apt's and dpkg's locks, as "PID (name)"; nothing when none is held.
# The locks are fcntl locks, listed in /proc/locks by device and inode.
lock_holder() {
    local file inode pid
    for file in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock; do
        [[ -e "$file" ]] || continue
        inode=$(stat -c %i "$file")
        pid=$(awk -v inode="$inode" '{ n = split($6, id, ":"); if (id[n] == inode && $5 > 0) { print $5; exit } }' /proc/locks)
        if [[ -n "$pid" && "$pid" != "$$" ]]; then
            echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo '?')), $file"
            return 0
        fi
    done
}

wait_for_lock() {
    local holder waited=0
    holder=$(lock_holder)
    [[ -n "$holder" ]] || return 0
    echo "Жду, пока другой apt освободит блокировку / waiting for the dpkg lock, held by process $holder"
    while [[ -n "$holder" ]]; do
        if ((waited >= wait_limit)); then
            echo "install-deps.sh: the dpkg lock is still held after ${wait_limit} s by process $holder;" \
                 "let it finish (or stop it) and run again. Nothing was installed: ${missing[*]} ${unmet:-}" >&2
            exit 1
        fi
        sleep 5
        waited=$((waited + 5))
        ((waited % 30 == 0)) && echo "... still waiting (${waited} s): $holder"
        holder=$(lock_holder)
    done
}

# apt-get with its output shown and kept; a short wait of its own for a lock taken since ours was seen,
# and network time-outs, so that an unreachable archive fails in bounded time.
run_apt() {
    wait_for_lock
    "${sudo[@]}" apt-get -q -o DPkg::Lock::Timeout=60 -o Acquire::Retries=2 \
        -o Acquire::http::Timeout=30 -o Acquire::https::Timeout=30 "$@" 2>&1 | tee -a "$log"
}

failed() {
    echo >&2
    echo "install-deps.sh: apt-get $1 failed (its output: $log). apt said:" >&2
    grep -E '^(E|W): ' "$log" | sort -u | sed 's/^/  /' >&2 || true
    local still=()
    for package in "${missing[@]}"; do installed "$package" || still+=("$package"); done
    [[ ${#still[@]} -eq 0 ]] || echo "Не установлены / not installed: ${still[*]}" >&2
    [[ -z "${unmet:-}" ]] || echo "Build dependencies not installed: $unmet" >&2
    exit 1
}

echo "Устанавливаю пакеты / installing packages: ${missing[*]} ${unmet:-}"
: >"$log"
# A package of another architecture needs that architecture known to dpkg before the lists are read.
for package in "${missing[@]}"; do
    architecture=${package#*:}
    [[ "$package" == *:* && "$architecture" != "$(dpkg --print-architecture)" ]] || continue
    if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        wait_for_lock
        "${sudo[@]}" dpkg --add-architecture "$architecture"
    fi
done
run_apt update || failed update
if [[ ${#missing[@]} -gt 0 ]]; then
    run_apt install -y --no-install-recommends "${missing[@]}" || failed install
fi
# With dpkg-dev only now installed, what the build still needs is known only now.
[[ $build_deps == yes && -z "${unmet:-}" ]] && find_unmet
if [[ -n "${unmet:-}" ]]; then
    run_apt build-dep -y --no-install-recommends "${build_profile[@]}" ./ || failed build-dep
    dpkg-checkbuilddeps "${build_profile[@]}"
fi
