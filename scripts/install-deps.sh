#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Brevolant need, when missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config dpkg-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6 qt6-svg-dev
    fonts-liberation2 xvfb xauth
    weston xwayland qt6-wayland
    dbus-daemon python3-dbusmock
    iproute2
    strace
    mawk gawk
)
sanitizers=0
if [[ "${BREVOLNT_SANITIZE:-}" == 1 || "${BREVOLNT_FUZZ:-}" == 1 ]]; then
    packages+=(clang)
    sanitizers=1
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
updated=0
install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    if [[ $updated -eq 0 ]]; then
        "${sudo[@]}" apt-get update -qq
        updated=1
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"
# Qt's SVG image and icon plugins draw the program's own tool bar pictures and its tray icon.
# Debian 12 has them in libqt6svg6, Debian 13 in a package of their own.
if ! dpkg -L libqt6svg6 | grep -q '/imageformats/libqsvg\.so$'; then
    install_missing qt6-svg-plugins
fi
# The sanitizer and fuzzer runtimes come in a package named after clang's major version, which
# differs between Debian releases.
if [[ $sanitizers -eq 1 ]]; then
    install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi
