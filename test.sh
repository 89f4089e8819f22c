#!/usr/bin/env bash
# Installs, builds and runs every test: the normal build, the sanitizer build and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh --test
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPONDREL_BENCH_IN_ALL=ON >/dev/null
cmake --build build
# The browser build (it installs its toolchain, libraries and Chromium): the web tests
# of build/ play build/web/, and a handful of scene tests run as wasm under node.
./scripts/web-build.sh --tests
ctest --test-dir build --output-on-failure -j "$jobs"
ctest --test-dir build/wasm --output-on-failure -L web

# Unit and scene tests once more under AddressSanitizer and UBSan; the JVM test stays out.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPONDREL_SANITIZE=ON \
  -DPONDREL_PACKAGE_DIR="$PWD/build/package/" >/dev/null
cmake --build build-asan --target pondrel unit_tests $(ls tests/scenes/*.cpp >/dev/null 2>&1 && echo scene_tests)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L sanitized

if [ -x tests/fuzz/run.sh ]; then
  tests/fuzz/run.sh
fi
