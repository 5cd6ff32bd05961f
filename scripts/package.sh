#!/usr/bin/env bash
# Builds the Debian package of Brevolant in build-release/. The path of the .deb is the only
# line on standard output, so deb=$(scripts/package.sh) takes it; the build talks on stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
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
