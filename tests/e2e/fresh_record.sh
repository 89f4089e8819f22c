#!/usr/bin/env bash
# A first start on an empty data directory creates the new record and saves it.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

out=$(printf 'dump\n' | "$bin" --headless --data-dir "$dir" --clock 1700000000 --script - 2>/dev/null)
size=$(stat -c %s "$dir/uCPondrel.101")
[ "$size" -eq 5444 ] || { echo "save file is $size bytes"; exit 1; }

python3 - "$out" <<'PY'
import json, sys
d = json.loads(sys.argv[1])
r = d["record"]
checks = {
    "coin": (r["coin"], 10),
    "cat 13 level": (r["cat_level"][13], 1),
    "other cats": (sum(r["cat_level"]) - r["cat_level"][13], 0),
    "last_cat": (r["last_cat"], 13),
    "search_cat": (r["search_cat"], [-1, -1, -1, -1]),
    "quest_clear": (r["quest_clear"], -1),
    "place_open": (r["place_open"], [1, 0, 0, 0]),
    "options": ([r["opt_bgm"], r["opt_effect"], r["opt_vibrate"], r["opt_notify"]], [1, 1, 0, 1]),
    "start_time": (r["start_time"], 1700000000),
    "first_run_done (in memory)": (r["first_run_done"], 1),
}
bad = [f"{k}: {got!r} != {want!r}" for k, (got, want) in checks.items() if got != want]
if bad:
    print("\n".join(bad)); sys.exit(1)
PY

# Bad input gets one line naming it and a non-zero exit.
if printf 'jump 3\n' | "$bin" --headless --data-dir "$dir" --script - 2>"$dir/err" >/dev/null; then
  echo "unknown command accepted"; exit 1
fi
grep -q "unknown command 'jump'" "$dir/err" || { cat "$dir/err"; exit 1; }
if "$bin" --no-such-option 2>"$dir/err"; then echo "unknown option accepted"; exit 1; fi
grep -q "no-such-option" "$dir/err"
if printf 'wait soon\n' | "$bin" --headless --data-dir "$dir" --script - 2>"$dir/err"; then
  echo "bad argument accepted"; exit 1
fi
grep -q "line 1" "$dir/err"
"$bin" --help | grep -q -- "--headless"
echo "1 passed, 0 failed"
