#!/usr/bin/env bash
# Builds the save-file fuzzer with clang-14 in its own build directory and runs it
# for FUZZ_SECONDS (default 60). A crash leaves its input in build-fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"

CC=clang-14 CXX=clang++-14 cmake -S "$root/tests/fuzz/project" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The first run writes a few realistic records to start the corpus from.
export PONDREL_FUZZ_SEEDS="$corpus"
# Inputs are a whole record plus an operation script, so allow more than one record.
# Short files are part of the input space; their one warning line each is dropped here.
set +e
"$build/fuzz_record" -max_total_time="$seconds" -max_len=6500 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus" 2>&1 | grep -v -E '^W/AppManager: uCPondrel.101 holds '
status=${PIPESTATUS[0]}
exit "$status"
