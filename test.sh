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
fuzz_pid=""
finish() {
  # Fuzzers still running when a step failed go with the script.
  [ -z "$fuzz_pid" ] || kill -- -"$fuzz_pid" 2>/dev/null || true
  report
}
trap finish EXIT

step deps ./scripts/deps.sh --test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPONDREL_BENCH_IN_ALL=ON >/dev/null
step build cmake --build build
# The browser build (it installs its toolchain, libraries and Chromium): the web tests
# of build/ play build/web/, and a handful of scene tests run as wasm under node.
step web-build ./scripts/web-build.sh --tests
# The fuzzers (tests/fuzz/run.sh: each target its full time) run beside the native
# tests, at the lowest priority: most of those tests wait on a window, a child
# process or a clock, and the fuzzers take the cores they leave. A process group of
# their own, so a failed step stops them all; the same session (a session of its own
# would be scheduled as an equal of this one, whatever its priority).
fuzz_t0=$SECONDS
if [ -x tests/fuzz/run.sh ]; then
  set -m
  nice -n 19 tests/fuzz/run.sh >build/fuzz.log 2>&1 &
  fuzz_pid=$!
  set +m
fi
# ctest's label summary (unit, scene, e2e, window, jni, monkey) says where the test time goes.
step tests ctest --test-dir build --output-on-failure -j "$jobs" -LE web
step web-tests bash -c 'ctest --test-dir build --output-on-failure -L web && ctest --test-dir build/wasm --output-on-failure -L web'

# Unit and scene tests once more under AddressSanitizer and UBSan; the JVM test stays out.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPONDREL_SANITIZE=ON \
  -DPONDREL_PACKAGE_DIR="$PWD/build/package/" >/dev/null
step sanitizer-build cmake --build build-asan --target pondrel unit_tests $(ls tests/scenes/*.cpp >/dev/null 2>&1 && echo scene_tests)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step sanitizer-tests ctest --test-dir build-asan --output-on-failure -j "$jobs" -L sanitized

# What the fuzzers found; the step's time is how long the script still waited for them.
wait_fuzz() {
  local code=0
  wait "$fuzz_pid" || code=$?
  fuzz_pid=""
  cat build/fuzz.log
  echo "fuzz: $((SECONDS - fuzz_t0)) s beside the other steps"
  return "$code"
}
if [ -n "$fuzz_pid" ]; then
  step fuzz wait_fuzz
fi
