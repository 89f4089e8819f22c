#!/usr/bin/env bash
# Installs, builds and runs every test: the normal build, the sanitizer build and the fuzzers.
# At the end (or where it stops) one line says how long each step took.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

times=()
started=$SECONDS
step() {  # NAME COMMAND... : runs the command, keeps its wall time under NAME
  local name=$1 t0=$SECONDS code=0
  shift
  "$@" || code=$?
  times+=("$name $((SECONDS - t0)) s$([ "$code" -eq 0 ] || echo " (failed)")")
  [ "$code" -eq 0 ] || exit "$code"
}
report() { echo "test.sh: $(IFS=,; echo "${times[*]:-nothing finished}"), all $((SECONDS - started)) s"; }
trap report EXIT

step deps ./scripts/deps.sh --test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPONDREL_BENCH_IN_ALL=ON >/dev/null
step build cmake --build build
# The browser build (it installs its toolchain, libraries and Chromium): the web tests
# of build/ play build/web/, and a handful of scene tests run as wasm under node.
step web-build ./scripts/web-build.sh --tests
# ctest's label summary (unit, scene, e2e, window, jni, monkey, web) says where the test time goes.
step tests ctest --test-dir build --output-on-failure -j "$jobs"
step web-tests ctest --test-dir build/wasm --output-on-failure -L web

# Unit and scene tests once more under AddressSanitizer and UBSan; the JVM test stays out.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPONDREL_SANITIZE=ON \
  -DPONDREL_PACKAGE_DIR="$PWD/build/package/" >/dev/null
step sanitizer-build cmake --build build-asan --target pondrel unit_tests $(ls tests/scenes/*.cpp >/dev/null 2>&1 && echo scene_tests)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step sanitizer-tests ctest --test-dir build-asan --output-on-failure -j "$jobs" -L sanitized

if [ -x tests/fuzz/run.sh ]; then
  step fuzz tests/fuzz/run.sh
fi
