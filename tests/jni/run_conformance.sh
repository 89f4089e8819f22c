#!/usr/bin/env bash
# Runs the bridge conformance test in a Java VM with checked JNI. Checked JNI
# only warns; any warning (a missed exception check, a leaked local reference,
# a wrong call shape) fails the test like a failed check does.
# Usage: run_conformance.sh JAVA CLASS_DIR PROBE_LIBRARY
set -uo pipefail
java=$1 classes=$2 library=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"

"$java" -Xcheck:jni -cp "$classes" com.rizar.assist.BridgeTest "$library" "$work/data" >"$work/out.txt" 2>&1
code=$?
cat "$work/out.txt"
if [ $code -ne 0 ]; then
  echo "jni conformance: the VM exited with $code" >&2
  exit 1
fi
if grep -q 'WARNING' "$work/out.txt"; then
  echo "jni conformance: checked JNI reported a warning" >&2
  exit 1
fi
grep -q '^bridge conformance: ok$' "$work/out.txt" || { echo "jni conformance: no verdict" >&2; exit 1; }
