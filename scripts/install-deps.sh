#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Brevolant need, when missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6 qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
    fonts-liberation2 xvfb xauth
    dbus-daemon python3-dbusmock
    iproute2
)
if [[ "${BREVOLNT_SANITIZE:-}" == 1 || "${BREVOLNT_FUZZ:-}" == 1 ]]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
