#!/usr/bin/env bash
# Measures two builds side by side in one run, the runs of each figure
# interleaved, and prints min / median of each:
#   bench/compare.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [REPETITIONS]
# Both builds read the AFTER build's package. Window figures need DISPLAY (an
# Xvfb is started when there is none and Xvfb is installed).
set -euo pipefail
before=$1 after=$2 reps=${3:-5}
export PONDREL_BENCH_PACKAGE="$after/package/"
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  Xvfb :77 -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  export DISPLAY=:77
  sleep 1
fi
out=$(mktemp -d)

# Figures printed by one run of a program: "name value" lines.
run() {  # build label program args...
  local build=$1 label=$2; shift 2
  "$build/bench/$@" 2>/dev/null | python3 -c '
import re, sys
label = sys.argv[1]
for line in sys.stdin:
    for name, pat in [("peak", r"peak ([0-9.]+) MiB,"), ("over", r"peak over that ([0-9.]+) MiB"),
                      ("worst", r"worst frame of the switch ([0-9.]+) ms"), ("cpu", r"([0-9.]+) ms of CPU a frame")]:
        m = re.search(pat, line)
        if m: print(label + "_" + name, m.group(1))
' "$label"
}

for i in $(seq "$reps"); do
  for side in before after; do
    b=${!side}
    run "$b" "$side mem_headless" memory_bench >>"$out/figures"
    run "$b" "$side mem_window" memory_bench --window >>"$out/figures" || true
    run "$b" "$side first_switch" first_use_bench 0 >>"$out/figures"
    run "$b" "$side win_still" window_bench --still >>"$out/figures" || true
    run "$b" "$side win_idle" window_bench >>"$out/figures" || true
  done
done
for side in before after; do
  b=${!side}
  "$b/bench/frames_bench" --benchmark_repetitions="$reps" --benchmark_min_time=0.3 \
    --benchmark_format=json 2>/dev/null >"$out/frames_$side.json"
done

python3 - "$out" <<'PY'
import json, statistics, sys, collections
out = sys.argv[1]
figs = collections.defaultdict(list)
for line in open(out + "/figures"):
    k, v = line.rsplit(" ", 1)
    figs[k].append(float(v))
rows = collections.OrderedDict()
def row(name, before, after, unit):
    rows[name] = (before, after, unit)
for side in ("before", "after"):
    data = json.load(open(f"{out}/frames_{side}.json"))
    for b in data["benchmarks"]:
        if b.get("run_type") != "aggregate": continue
        name, agg = b["run_name"], b["aggregate_name"]
        if agg in ("min", "median"):
            figs[f"{side} {name}_{agg}"] = [b["real_time"]]
def mm(key):
    v = figs.get(key)
    if not v: return "n/a"
    return f"{min(v):.2f} / {statistics.median(v):.2f}"
def frame(side, name):
    a, m = figs.get(f"{side} {name}_min"), figs.get(f"{side} {name}_median")
    return f"{a[0]:.2f} / {m[0]:.2f}" if a and m else "n/a"
print(f"| figure (min / median of {len(figs.get('before mem_headless_peak', []))}) | before | after |")
print("|---|---|---|")
for name in ["BM_GameMainRoom_Engine", "BM_GameMainRoom_NaiveSdl", "BM_GameReward_Engine", "BM_GameReward_NaiveSdl", "BM_MainRoom_Engine", "BM_MainRoom_NaiveSdl", "BM_Spotlight_Engine", "BM_Spotlight_NaiveSdl",
             "BM_HeavyMix_Engine", "BM_HeavyMix_NaiveSdl", "BM_HeadlessShot"]:
    print(f"| {name} (ms) | {frame('before', name)} | {frame('after', name)} |")
for key, label in [("mem_headless_peak", "peak resident, headless (MiB)"),
                   ("mem_window_peak", "peak resident, window (MiB)"),
                   ("mem_window_over", "window peak over its empty figure (MiB)"),
                   ("first_switch_worst", "worst frame of a first place switch (ms)"),
                   ("win_still_cpu", "window CPU a frame, still room (ms)"),
                   ("win_idle_cpu", "window CPU a frame, idling room (ms)")]:
    print(f"| {label} | {mm('before ' + key)} | {mm('after ' + key)} |")
PY
rm -rf "$out"
