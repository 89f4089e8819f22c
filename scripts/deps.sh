#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Fast when all are there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libhangul-dev libcairo2-dev libpango1.0-dev libmp3lame-dev libjpeg-dev libpng-dev
  fonts-nanum nlohmann-json3-dev
)
if [ "${1:-}" = "--test" ]; then
  PACKAGES+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    openjdk-17-jdk-headless
    xvfb xdotool xauth python3 binutils
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
"${SUDO[@]}" apt-get update
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
