#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang and runs each for FUZZ_SECONDS (default 20)
# from its seeds, one harness per core. Fails when any harness meets a crash, a leak, undefined
# behaviour, a hang or a broken promise; the inputs that did are left in build-fuzz/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
BREVOLNT_FUZZ=1 scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBREVOLNT_FUZZ=ON -DBREVOLNT_WERROR=ON \
    -DBUILD_TESTING=OFF -DBREVOLNT_BENCH=OFF -DBREVOLNT_FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
cmake --build build-fuzz --target fuzzers -j"$(nproc)"
rm -rf build-fuzz/fuzz/findings
# -k 0: the other harnesses still run when one fails, and the build fails at the end.
if ! cmake --build build-fuzz --target fuzz -j"$(nproc)" -- -k 0; then
    echo "Fuzzing found faults; the inputs:" >&2
    ls -l build-fuzz/fuzz/findings >&2
    exit 1
fi
