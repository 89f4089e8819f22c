#!/usr/bin/env bash
# Every bad command line and script line gets one clear line and status 2: never
# a crash, a hang, a silent default or the whole of a huge line echoed back.
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scriptdir" "$work/nopackage"
fails=0

# refused NAME PATTERN STDIN ARGS...: status 2, one line on stderr matching PATTERN.
refused() {
  local name=$1 pattern=$2 input=$3; shift 3
  local status=0
  printf '%b' "$input" | timeout 20 "$bin" "$@" >"$work/out" 2>"$work/log" || status=$?
  grep -av '^[VDIWE]/[A-Za-z]*: ' "$work/log" >"$work/err" || true  # the game's own log lines aside
  if [ "$status" -ne 2 ]; then
    echo "FAIL $name: status $status"; head -c 300 "$work/err"; fails=$((fails + 1)); return
  fi
  if [ "$(wc -l <"$work/err")" -ne 1 ] || [ "$(wc -c <"$work/err")" -gt 400 ] || ! grep -qE -- "$pattern" "$work/err"; then
    echo "FAIL $name: expected one short line matching '$pattern', got:"; head -c 300 "$work/err" | cat -v
    fails=$((fails + 1))
  fi
}

# accepted NAME STDIN ARGS...: status 0.
accepted() {
  local name=$1 input=$2; shift 2
  local status=0
  printf '%b' "$input" | timeout 20 "$bin" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || { echo "FAIL $name: status $status"; tail -3 "$work/err"; fails=$((fails + 1)); }
}

h=(--headless --data-dir "$work/data" --script -)
for option in data-dir cloud-dir cache-dir pictures-dir package-dir scene store-url more-url privacy-url notice-url \
  cross-url; do
  refused "empty --$option" "$option" 'dump\n' --headless --script - "--$option" ""
  refused "empty --$option=" "$option" 'dump\n' --headless --script - "--$option="
done
refused "empty --script" "script" '' --headless --script ""
# The same option twice: the line names it, whichever value each one had.
refused "--data-dir twice" "data-dir" '' "${h[@]}" --data-dir "$work/other"
refused "--scene twice" "scene" '' "${h[@]}" --scene CSceneMain --scene CSceneBook
refused "--headless twice" "headless" '' "${h[@]}" --headless
refused "--store-url twice" "store-url" '' "${h[@]}" --store-url=https://a.example --store-url https://b.example
refused "--clock out of range" "clock" '' --headless --script - --clock 99999999999999999999
refused "--clock past 32 bits" "clock" '' --headless --script - --clock 4294967296
refused "--clock blank-led" "clock" '' --headless --script - --clock " 5"
refused "--clock hexadecimal" "clock" '' --headless --script - --clock 0x10
accepted "--clock at the top" 'dump\n' "${h[@]}" --clock 4294967295
refused "--script without --headless" "headless" '' --script - --data-dir "$work/data"
refused "--script a directory" "scriptdir" '' --headless --data-dir "$work/data" --script "$work/scriptdir"
refused "--script unreadable" "mem" '' --headless --data-dir "$work/data" --script /proc/self/mem
refused "--package-dir without a package" "nopackage/font/font.ttf" '' "${h[@]}" --package-dir "$work/nopackage"
refused "--render-every hexadecimal" "render-every" '' "${h[@]}" --render-every 0x10

refused "clock past 32 bits" "line 1" 'clock 4294967296\n' "${h[@]}"
refused "clock out of range" "line 1" 'clock 99999999999999999999\n' "${h[@]}"
refused "clock +1 past the top" "line 2" 'clock 4294967295\nclock +1\n' "${h[@]}"
refused "clock +huge" "line 1" 'clock +9223372036854775807\n' "${h[@]}"
accepted "clock at the top" 'clock 4294967295\ndump\n' "${h[@]}"
accepted "send the lowest int" 'send -2147483648\nsend 2147483647\n' "${h[@]}"
refused "send past 32 bits" "line 1" 'send 2147483648\n' "${h[@]}"
refused "send hexadecimal" "line 1" 'send 0x10\n' "${h[@]}"
refused "wait hexadecimal" "line 1" 'wait 0x10\n' "${h[@]}"
refused "wait with an exponent" "line 1" 'wait 1e3\n' "${h[@]}"
accepted "wait decimal" 'wait 0.5\nwait 2\n' "${h[@]}"
refused "tap far away" "line 1" 'tap 2147483648 5\n' "${h[@]}"
refused "tap past the limit" "line 1" 'tap 10001 5\n' "${h[@]}"
refused "drag past the limit" "line 1" 'drag 0 0 0 -10001 0.1\n' "${h[@]}"
accepted "tap at the limits" 'tap -10000 10000\npress 10000 -10000\nrelease 10000 -10000\n' "${h[@]}"

# A 300 MB line is refused after 64 KiB, without reading or echoing the rest (the
# writer of the pipe then stops on its own).
status=0
head -c 300000000 /dev/zero | tr '\0' 'x' | timeout 20 "$bin" "${h[@]}" >/dev/null 2>"$work/log" || status=$?
grep -av '^[VDIWE]/[A-Za-z]*: ' "$work/log" >"$work/err" || true
if [ "$status" -ne 2 ] || [ "$(wc -c <"$work/err")" -gt 400 ] || ! grep -q "64 KiB" "$work/err"; then
  echo "FAIL a 300 MB line: status $status"; head -c 300 "$work/err"; fails=$((fails + 1))
fi
# A bad line's excerpt is short and shows control bytes escaped.
printf 'jump\001\033[31m %s\n' "$(head -c 5000 /dev/zero | tr '\0' 'y')" >"$work/raw"
refused "raw bytes in a bad line" 'unknown command' '' --headless --data-dir "$work/data" --script "$work/raw"
if grep -q $'\033' "$work/err"; then echo "FAIL raw bytes echoed unescaped"; fails=$((fails + 1)); fi

[ "$fails" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
