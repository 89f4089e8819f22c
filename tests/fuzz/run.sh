#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 in their own build directory and runs each
# for FUZZ_SECONDS (default 60), side by side on the cores: the save file and the rules on
# what it holds (fuzz_record), the start-up load path (fuzz_startup), the cloud
# folder (fuzz_cloud) and the script parser (fuzz_script). A crash leaves its input
# in build-fuzz/findings/TARGET/; each target ends with one summary line.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
targets=(${FUZZ_TARGETS:-fuzz_record fuzz_startup fuzz_cloud fuzz_script})

CC=clang-14 CXX=clang++-14 cmake -S "$root/tests/fuzz/project" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
# FUZZ_BUILD_ONLY=1: the targets built, none run (test.sh builds them beside its tests).
[ -z "${FUZZ_BUILD_ONLY:-}" ] || exit 0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Kept-aside names carry the local time; one zone keeps the runs alike.
export TZ=UTC
# Each target runs its full time; with more than one core they run side by side
# (FUZZ_JOBS, default: the cores, at most one per target), so the fuzzing time each
# gets is the same and the wall time is shared.
jobs="${FUZZ_JOBS:-$(nproc)}"
fuzz_one() {  # target -> its log, its summary line in $build/$target.summary, its exit code
  local target=$1
  local corpus="$build/corpus/$target" findings="$build/findings/$target" log="$build/$target.log"
  mkdir -p "$corpus" "$findings"
  local code=0
  # fuzz_record writes a few realistic records to start its corpus from.
  # Inputs of fuzz_record are a whole record plus an operation script.
  PONDREL_FUZZ_SEEDS="$corpus" "$build/$target" -max_total_time="$seconds" -max_len=6500 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || code=$?
  # The game's own log lines (kept-aside saves, refused writes) are expected by the thousand.
  grep -v -E '^[VDIWE]/[A-Za-z]+: ' "$log" | tail -n 40 >"$log.tail" || true
  local total cov runs rate
  total=$(sed -n -E 's/.*Loaded 1 modules +\(([0-9]+) inline.*/\1/p' "$log" | head -1)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || true)
  runs=$(grep -oE 'number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  rate=$(grep -oE 'average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  echo "$target: ${runs:-?} executions in ${seconds} s (${rate:-?}/s), ${cov:-?} of ${total:-?} edges, status $code" \
    >"$build/$target.summary"
  return "$code"
}
status=0
pending=("${targets[@]}")
while [ ${#pending[@]} -gt 0 ]; do
  batch=("${pending[@]:0:$jobs}")
  pending=("${pending[@]:$jobs}")
  pids=()
  for target in "${batch[@]}"; do
    fuzz_one "$target" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    target=${batch[$i]}
    code=0
    wait "${pids[$i]}" || code=$?
    cat "$build/$target.summary"
    if [ "$code" -ne 0 ]; then
      cat "$build/$target.log.tail"
      status=$code
    fi
  done
done
exit "$status"
