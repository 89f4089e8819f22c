#!/usr/bin/env bash
# The browser's frame time against the native build's, in one run, and the tab's memory
# per place: builds the native frames_bench and the wasm benchmark, then plays both.
#   bench/web_compare.sh [REPETITIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web-build.sh --bench
cmake --build build --target frames_bench -j"${PONDREL_JOBS:-4}" >&2
exec bash tests/web/run.sh ../../bench/web/compare.mjs "$PWD/build/wasm/bench/web" "$PWD/build/bench/frames_bench" "${1:-5}"
