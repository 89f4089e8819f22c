#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target pondrel
exec ./build/desktop/pondrel "$@"
