#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Build output goes to standard error: standard output is the game's (a headless dump).
cmake --build build --target pondrel >&2
exec ./build/desktop/pondrel "$@"
