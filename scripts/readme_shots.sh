#!/usr/bin/env bash
# Makes the README's screenshots (docs/*.png) again from the playthrough bot's
# pictures: the title, a quiz with the on-screen keyboard, the full home room
# and the cat book at the end of a one-place game. Usage: scripts/readme_shots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -x "$build/desktop/pondrel" ] || { echo "readme_shots.sh: build the game first (cmake --build $build)" >&2; exit 2; }
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
# A fixed clock, so the same build makes the same pictures.
python3 tests/e2e/playthrough.py "$build/desktop/pondrel" --places 1 --clock 1767225600 --shots "$shots" >/dev/null
mkdir -p docs
pick() {  # pick KEY NAME: the bot's picture of KEY as docs/NAME.png
  local found
  found=$(ls "$shots" | grep -E "^[0-9z]+-$1\.png$" | head -1 || true)
  [ -n "$found" ] || { echo "readme_shots.sh: the bot took no picture of '$1'" >&2; ls "$shots" >&2; exit 1; }
  cp "$shots/$found" "docs/$2.png"
  echo "docs/$2.png <- $found"
}
pick title title
pick quiz-input quiz
pick end room
pick book-end-0 book
