#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Fast when all are there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libx11-dev libhangul-dev libcairo2-dev libpango1.0-dev libmp3lame-dev libjpeg-dev libpng-dev
  fonts-nanum nlohmann-json3-dev
)
if [ "${1:-}" = "--test" ]; then
  PACKAGES+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    openjdk-17-jdk-headless
    xvfb xdotool xauth python3 binutils openbox
    x11-utils desktop-file-utils appstream
    ccache
  )
  # The browser tests install puppeteer-core with npm; a Node.js that brings its own npm
  # (and conflicts with Debian's package of it) is left as it is.
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
# On a fresh machine another package manager (unattended upgrades, a desktop
# updater) often holds the dpkg lock for a while: wait for it instead of failing.
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

# The package-list update takes the lists lock, which that time-out does not
# cover: retry it while the lock is what stops it, for up to ten minutes.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for try in $(seq 1 60); do
  status=0
  "${APT[@]}" update 2>"$log" >&2 || status=$?
  cat "$log" >&2
  [ "$status" -eq 0 ] && break
  if ! grep -qiE 'could not get lock|unable to lock' "$log"; then
    echo "deps.sh: the package lists could not be updated" >&2
    exit 1
  fi
  if [ "$try" -eq 60 ]; then
    echo "deps.sh: another package manager still holds the package lists after ten minutes; try again when it is done" >&2
    exit 1
  fi
  echo "deps.sh: another package manager is updating the package lists; trying again in 10 s ($try/60)" >&2
  sleep 10
done
echo "deps.sh: installing; if another package manager is at work, apt-get waits up to ten minutes for it" >&2
# Its progress goes to standard error: standard output is the game's (a headless dump).
"${APT[@]}" install -y "${missing[@]}" >&2
