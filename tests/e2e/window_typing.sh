#!/usr/bin/env bash
# Typing into the real window under Xvfb with xdotool: on the quiz screen, with
# its answer field closed, a typed two-set key opens the field and reaches it; a
# wrong answer typed with Shift for a double consonant (까치) is judged wrong, the
# right one is judged right; then Escape, the give-up question, the room and
# Escape again with the quit question end the game. Every step waits on the
# game's own state (--state-file), never on a fixed time.
# Usage: bash window_typing.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"

. "$(dirname "$0")/lib/xvfb.sh"
begin_window_test
command -v python3 >/dev/null || { echo "skipped: python3 is needed to read the state"; exit 77; }
lib="$(dirname "$0")/lib"

start_xvfb "$work/xvfb.log" 90 140
start_at_scene "$bin" CSceneGame

type_keys() {  # type_keys TEXT: its two-set keys, then Return
  # shellcheck disable=SC2046
  xdotool key --window "$window_id" --delay 30 $(python3 "$lib/twoset.py" "$1") Return
}

wait_state "the quiz, ready, its field closed" 's["scene"] == "CSceneGame" and ready and not s["editing"] and not pop'
# The answer of the question shown, from the quiz table.
"$bin" --export-quiz >"$work/quiz.tsv"
answer=$(python3 - "$state" "$work/quiz.tsv" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
m = s["members"]
for line in open(sys.argv[2], encoding="utf-8"):
    cols = line.rstrip("\n").split("\t")
    if int(cols[0]) == m["quiz_index"]:
        pairs = cols[2:12]
        for i in range(0, 10, 2):
            if pairs[i] == m["quiz_text"]:
                print(pairs[i + 1])
                sys.exit(0)
sys.exit(1)
PY
) || { echo "FAIL: no answer found for the quiz shown"; cat "$state"; exit 1; }
echo "quiz: $(python3 -c "import json; m = json.load(open('$state'))['members']; print(m['quiz_index'], m['quiz_text'])") -> $answer"
wrong="까치"
[ "$answer" = "$wrong" ] && wrong="뿌리"

# A wrong answer, typed with the field closed: its first key (Shift+R, ㄲ) opens it.
# The field closes with the typed text as the answer, the verdict shows (for about two
# seconds) and the screen is ready again: on the same question after a wrong answer,
# on the next after a right one.
type_keys "$wrong"
wait_state "the wrong answer given" "not s['editing'] and not pop and s['answer_text'] == '$wrong'"
wait_state "the wrong answer judged" "ready and not pop and s['members']['quiz_step'] == 0"
echo "typed $wrong: judged wrong"
type_keys "$answer"
wait_state "the right answer given" "not s['editing'] and not pop and s['answer_text'] == '$answer'"
wait_state "the right answer judged" "ready and not pop and s['members']['quiz_step'] == 1"
echo "typed $answer: judged right"

# Escape: the give-up question; yes: through the advertisement to the room.
xdotool key --window "$window_id" Escape
wait_state "the give-up question" "pop == [(7, 1)]"
click 366 411
wait_state "the room's welcome" 's["scene"] == "CSceneMain" and pop == [(0, 1)]'
click 270 412
wait_state "the room, ready" 's["scene"] == "CSceneMain" and s["state"] == 1 and not s["transition"] and not pop'
xdotool key --window "$window_id" Escape
wait_state "the quit question" "pop == [(6, 1)]"
click 366 411
code=0
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || { echo "FAIL: the game exited with $code"; cat "$work/game.err"; exit 1; }
python3 -c "import json, sys; sys.exit(0 if json.load(open('$state'))['ended'] else 1)" ||
  { echo "FAIL: the state file never said the game ended"; cat "$state"; exit 1; }
echo "window typing: ok"
