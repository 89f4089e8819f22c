#!/usr/bin/env bash
# Builds the browser version into build/web/: the wasm module (build/wasm), the
# page (web/page) and the package laid out to be fetched lazily. Installs what
# it needs first (scripts/web-deps.sh). With --tests it also builds the scene
# tests for wasm (ctest --test-dir build/wasm runs them under node). Progress
# goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${PONDREL_JOBS:-4}"
targets=(pondrel_web)
[ "${1:-}" = "--tests" ] && targets+=(web_scene_tests)
# --bench: the frame benchmark's scenes for headless Chromium (bench/web_compare.sh).
[ "${1:-}" = "--bench" ] && targets+=(web_frame_bench)

prefix=$(./scripts/web-deps.sh | tail -1)

# The package is painted by the native build's generator; the native game, run headless,
# shows which files the first screens open.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target game_package app_icons pondrel -j"$JOBS" >&2

# emcc's JavaScript passes need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EM_CACHE="${PONDREL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pondrel}/emcache"
# Only the wasm libraries: the machine's own would bring x86 headers in.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# New libraries (other versions, another cache folder): a build of its own.
if [ "$(cat build/wasm/.libraries 2>/dev/null)" != "$prefix" ]; then
  rm -rf build/wasm
  mkdir -p build/wasm
  echo "$prefix" >build/wasm/.libraries
fi
# Built for size: every byte of the module is fetched before the first frame.
emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DPONDREL_PACKAGE_DIR="$PWD/build/package/" >/dev/null
cmake --build build/wasm --target "${targets[@]}" -j"$JOBS" >&2

python3 scripts/web-package.py --module build/wasm/web --package build/package --page web/page --icons build/icons \
  --pondrel build/desktop/pondrel --out build/web
