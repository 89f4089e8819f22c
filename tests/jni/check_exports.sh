#!/usr/bin/env bash
# The bridge library exports the Java VM's load hook and the eight natives, and
# nothing else: the game and the engine inside stay private.
# Usage: check_exports.sh BRIDGE_LIBRARY
set -euo pipefail
expected="JNI_OnLoad
Java_com_rizar_assist_G_nativeAchieveSyncComplete
Java_com_rizar_assist_G_nativeAppFinish
Java_com_rizar_assist_G_nativeCallAppInfo
Java_com_rizar_assist_G_nativeGetInt64Value
Java_com_rizar_assist_G_nativeGetIntValue
Java_com_rizar_assist_G_nativeGetStringValue
Java_com_rizar_assist_G_nativeGoogleLoginSuccess
Java_com_rizar_assist_G_nativeOnSendIntValue"
actual=$(nm -D --defined-only "$1" | awk '{print $NF}' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "exported symbols differ:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
echo "exports: ok"
