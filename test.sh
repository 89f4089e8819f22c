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
# Work that runs beside the steps, at the lowest priority: most of the native
# tests wait on a window, a child process or a clock, and this takes the cores they
# leave. Each job is a process group of its own, so a failed step stops them all;
# in this session (a session of its own would be scheduled as this one's equal,
# whatever its priority).
declare -A beside_pid beside_t0
beside() {  # NAME LOG COMMAND... : starts the command beside the steps
  local name=$1 log=$2
  shift 2
  beside_t0[$name]=$SECONDS
  set -m
  nice -n 19 "$@" >"$log" 2>&1 &
  beside_pid[$name]=$!
  set +m
}
await() {  # NAME LOG : waits for it, shows its output; the step's time is only the wait
  local name=$1 log=$2 code=0
  wait "${beside_pid[$name]}" || code=$?
  unset "beside_pid[$name]"
  cat "$log"
  echo "$name: $((SECONDS - ${beside_t0[$name]})) s beside the other steps"
  return "$code"
}
finish() {
  local pid
  for pid in "${beside_pid[@]}"; do kill -- -"$pid" 2>/dev/null || true; done
  report
}
trap finish EXIT

step deps ./scripts/deps.sh --test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPONDREL_BENCH_IN_ALL=ON >/dev/null
step build cmake --build build
# The browser build (it installs its toolchain, libraries and Chromium): the web tests
# of build/ play build/web/, and a handful of scene tests run as wasm under node.
step web-build ./scripts/web-build.sh --tests
# The sanitizer tree (unit and scene tests once more under AddressSanitizer and
# UBSan; the JVM test stays out) is built beside the native tests. The fuzzers are
# not: beside other work they would fuzz less in their time.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPONDREL_SANITIZE=ON \
  -DPONDREL_PACKAGE_DIR="$PWD/build/package/" >/dev/null
beside sanitizer-build build/sanitizer-build.log \
  cmake --build build-asan --target pondrel unit_tests $(ls tests/scenes/*.cpp >/dev/null 2>&1 && echo scene_tests)
# ctest's label summary (unit, scene, e2e, window, jni, monkey) says where the test time goes.
step tests ctest --test-dir build --output-on-failure -j "$jobs" -LE web
step web-tests bash -c 'ctest --test-dir build --output-on-failure -L web && ctest --test-dir build/wasm --output-on-failure -L web'

step sanitizer-build await sanitizer-build build/sanitizer-build.log
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step sanitizer-tests ctest --test-dir build-asan --output-on-failure -j "$jobs" -L sanitized

if [ -x tests/fuzz/run.sh ]; then
  step fuzz tests/fuzz/run.sh
fi
