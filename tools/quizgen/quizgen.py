#!/usr/bin/env python3
"""Builds game/quiz/QuizTable.cpp from quiz_content.txt.

The content file holds only categories and answers; every prompt is derived
here from its answer (initial consonant of each syllable, then " ?"), so no
prompt is ever typed by hand. An answer may carry other spellings that also
count as right, written after it with "|" ("팔레트|파레트"); they go into a
table of their own, so the records keep their eleven texts. The content rules
are checked before anything is written; a broken record stops the build of
the table.

    tools/quizgen/quizgen.py            check and write the table
    tools/quizgen/quizgen.py --check    check only, print the length counts
"""
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CONTENT = os.path.join(HERE, "quiz_content.txt")
OUTPUT = os.path.join(ROOT, "game", "quiz", "QuizTable.cpp")

SPELLING_SEPARATOR = "|"
RECORDS = 270
PAIRS = 5
# How many answers of each syllable count the whole table must hold.
LENGTH_COUNTS = {1: 21, 2: 464, 3: 489, 4: 225, 5: 99, 6: 37, 7: 11, 8: 2, 9: 2}
DISTINCT_CATEGORIES = 206
# The answer check accepts only the asked answer and its own spellings: a prompt
# that stands for two answers of one category marks the other, fitting word
# wrong. Only these printed pairs may.
SHARED_PROMPTS = {
    ("오감", "ㅊㄱ ?"): {"청각", "촉각"},
    ("과일", "ㄱ ?"): {"감", "귤"},
    ("육하원칙", "ㄴㄱ ?"): {"누가", "누구"},
}

# The nineteen initial consonants in Unicode syllable order, as compatibility letters.
INITIALS = "ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"
SYLLABLE_FIRST, SYLLABLE_LAST = 0xAC00, 0xD7A3
SYLLABLES_PER_INITIAL = 21 * 28


def prompt_of(answer):
    letters = [INITIALS[(ord(ch) - SYLLABLE_FIRST) // SYLLABLES_PER_INITIAL] for ch in answer]
    return "".join(letters) + " ?"


def is_solid_hangul(text):
    return bool(text) and all(SYLLABLE_FIRST <= ord(ch) <= SYLLABLE_LAST for ch in text)


def read_content(path):
    """Rows as (line number, index, category, answers, spellings): spellings[p]
    is the list of other spellings of answer p, empty when it has none."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 3:
                sys.exit(f"{path}:{number}: expected index, category and answers")
            index, category = int(fields[0]), fields[1]
            answers, spellings = [], []
            for written in fields[2].split(" "):
                forms = written.split(SPELLING_SEPARATOR)
                answers.append(forms[0])
                spellings.append(forms[1:])
            rows.append((number, index, category, answers, spellings))
    return rows


def check(rows):
    problems = []
    if [r[1] for r in rows] != list(range(RECORDS)):
        problems.append(f"rows must be numbered 0..{RECORDS - 1} in order")
    lengths = collections.Counter()
    by_category = collections.defaultdict(set)
    by_prompt = collections.defaultdict(set)
    spelled = collections.defaultdict(set)  # category -> every spelling in it
    for number, index, category, answers, spellings in rows:
        where = f"line {number} (row {index})"
        if not category:
            problems.append(f"{where}: empty category")
        if len(answers) != PAIRS:
            problems.append(f"{where}: {len(answers)} answers, not {PAIRS}")
        if len(set(answers)) != len(answers):
            problems.append(f"{where}: repeated answer in the row")
        for answer in answers:
            if not 1 <= len(answer) <= 9:
                problems.append(f"{where}: '{answer}' has {len(answer)} syllables")
            if any(not SYLLABLE_FIRST <= ord(ch) <= SYLLABLE_LAST for ch in answer):
                problems.append(f"{where}: '{answer}' is not all Hangul syllables")
                continue
            lengths[len(answer)] += 1
            if answer in by_category[category]:
                problems.append(f"{where}: '{answer}' already used in category '{category}'")
            by_category[category].add(answer)
            by_prompt[(category, prompt_of(answer))].add(answer)
        # The plate and the teaser show the category beside the prompt.
        for word in answers + [o for others in spellings for o in others]:
            if word and word in category:
                problems.append(f"{where}: '{word}' is written in its category '{category}'")
        for answer, others in zip(answers, spellings):
            for other in others:
                what = f"{where}: spelling '{other}' of '{answer}'"
                if not is_solid_hangul(other):
                    problems.append(f"{what} is not solid Hangul syllables")
                    continue
                if not is_solid_hangul(answer):
                    continue  # reported above
                if other == answer:
                    problems.append(f"{what} is the answer itself")
                elif prompt_of(other) != prompt_of(answer):
                    problems.append(f"{what} has another prompt, {prompt_of(other)}")
                if other in spelled[category]:
                    problems.append(f"{what} is repeated in category '{category}'")
                spelled[category].add(other)
    # A spelling that is another answer of its category would accept that answer
    # for this pair's question (or the other way round): a collision through it.
    for category, others in spelled.items():
        for other in sorted(others & by_category[category]):
            problems.append(f"spelling '{other}' is an answer of category '{category}'")
    for key, answers in sorted(by_prompt.items()):
        if len(answers) > 1 and SHARED_PROMPTS.get(key) != answers:
            problems.append(f"'{key[0]}' {key[1]} stands for {' '.join(sorted(answers))}")
    if len(by_category) != DISTINCT_CATEGORIES:
        problems.append(f"{len(by_category)} distinct categories, not {DISTINCT_CATEGORIES}")
    for n in sorted(set(lengths) | set(LENGTH_COUNTS)):
        if lengths[n] != LENGTH_COUNTS.get(n, 0):
            problems.append(f"{lengths[n]} answers of {n} syllables, want {LENGTH_COUNTS.get(n, 0)}")
    return problems, lengths


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_table(rows, path):
    out = [
        "// Generated by tools/quizgen/quizgen.py from tools/quizgen/quiz_content.txt.",
        "// Edit the content file and run the generator; do not edit this file by hand.",
        '#include "game/quiz/QuizTable.h"',
        "",
        "// clang-format off",
        "const S_QUIZ quiz_table[QUIZ_COUNT] = {",
    ]
    for _, index, category, answers, _ in rows:
        prompts = ", ".join(c_string(prompt_of(a)) for a in answers)
        texts = ", ".join(c_string(a) for a in answers)
        out.append(f"    /* {index:3d} */ {{{c_string(category)},")
        out.append(f"        {{{prompts}}},")
        out.append(f"        {{{texts}}}}},")
    out.append("};")
    out.append("")
    out.append("const char* const quiz_spellings[QUIZ_COUNT][QUIZ_PAIR_COUNT] = {")
    for _, index, _, _, spellings in rows:
        texts = ", ".join(c_string(SPELLING_SEPARATOR.join(s)) for s in spellings)
        out.append(f"    /* {index:3d} */ {{{texts}}},")
    out.append("};")
    out.append("// clang-format on")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    rows = read_content(CONTENT)
    problems, lengths = check(rows)
    for n in sorted(lengths):
        print(f"{n} syllables: {lengths[n]} (want {LENGTH_COUNTS.get(n, 0)})")
    if problems:
        for p in problems:
            print("problem:", p, file=sys.stderr)
        return 1
    if "--check" not in sys.argv:
        write_table(rows, OUTPUT)
        print("wrote", os.path.relpath(OUTPUT, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
