#!/usr/bin/env bash
# Builds Brevolant and its tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test headless: a memory error, a leak or undefined behaviour fails the test that meets it.
set -euo pipefail
cd "$(dirname "$0")/.."
BREVOLNT_SANITIZE=1 scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVOLNT_WERROR=ON -DBREVOLNT_SANITIZE=ON \
    -DBREVOLNT_BENCH=OFF
cmake --build build-asan -j"$(nproc)"
cd build-asan
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
