#!/usr/bin/env bash
# The playthrough bot: a new record played to all 80 cats through the real
# binary (about 45 s on one core). PONDREL_PLAY_SHOTS=DIR keeps a picture of
# every screen and popup met; PONDREL_PLAY_PLACES=1 stops after the home.
# Usage: playthrough.sh PONDREL BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/playthrough.py" "$1" --places "${PONDREL_PLAY_PLACES:-4}"
