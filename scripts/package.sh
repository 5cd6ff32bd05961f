#!/usr/bin/env bash
# Builds the Debian package of Brevolant in build-release/. The path of the .deb is the only
# line on standard output, so deb=$(scripts/package.sh) takes it; the build talks on stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
# dpkg-shlibdeps works out the package's library dependencies from the binaries.
if ! dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q 'install ok installed'; then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: dpkg-dev" >&2
    "${sudo[@]}" apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev >&2
fi
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DBREVOLNT_BENCH=OFF >&2
cmake --build build-release -j"$(nproc)" >&2
report=$(cd build-release && cpack -G DEB)
package=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$report")
if [[ -z $package ]]; then
    echo "$report" >&2
    exit 1
fi
echo "$package"
