#!/usr/bin/env python3
"""tools/quizgen/quizgen.py: the real content passes with the fixed length
counts, and a spelling that could not stand for its answer is refused."""
import importlib.util
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
spec = importlib.util.spec_from_file_location("quizgen", os.path.join(ROOT, "tools", "quizgen", "quizgen.py"))
quizgen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(quizgen)


def rows_from(text):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(text)
    try:
        return quizgen.read_content(f.name)
    finally:
        os.unlink(f.name)


def spelling_problems(rows):
    # Only what the spellings cause: the small records cannot meet the whole
    # table's counts, so those problems are left out.
    problems, _ = quizgen.check(rows)
    return [p for p in problems if "spelling" in p]


class RealContent(unittest.TestCase):
    def test_passes_every_rule(self):
        rows = quizgen.read_content(quizgen.CONTENT)
        problems, lengths = quizgen.check(rows)
        self.assertEqual(problems, [])
        self.assertEqual(dict(lengths), quizgen.LENGTH_COUNTS)
        self.assertTrue(any(any(s) for row in rows for s in row[4]), "no spelling was read")

    def test_the_checked_in_table_is_what_the_generator_writes(self):
        # The build compiles the checked-in file; a generator that drifted from it
        # (an include, a table's shape) would break the next regeneration.
        rows = quizgen.read_content(quizgen.CONTENT)
        with tempfile.TemporaryDirectory() as work:
            fresh = os.path.join(work, "QuizTable.cpp")
            quizgen.write_table(rows, fresh)
            with open(fresh, encoding="utf-8") as f, open(quizgen.OUTPUT, encoding="utf-8") as g:
                self.assertEqual(f.read(), g.read(), "run tools/quizgen/quizgen.py")

    def test_a_spelling_is_read_beside_its_answer(self):
        rows = quizgen.read_content(quizgen.CONTENT)
        _, index, category, answers, spellings = rows[1]
        self.assertEqual((index, category), (1, "미술도구"))
        self.assertEqual(answers, ["크레용", "팔레트", "물감", "연필", "붓"])
        self.assertEqual(spellings[1], ["파레트"])


class RefusedSpellings(unittest.TestCase):
    CASES = [
        ("not solid Hangul: a wide space", "0\t미술도구\t크레용 팔레트|파\u3000레트 물감 연필 붓\n", "not solid Hangul"),
        ("not solid Hangul: a letter", "0\t미술도구\t크레용 팔레트|ㅍ레트 물감 연필 붓\n", "not solid Hangul"),
        ("not solid Hangul: Latin", "0\t미술도구\t크레용 팔레트|palette 물감 연필 붓\n", "not solid Hangul"),
        ("empty", "0\t미술도구\t크레용 팔레트| 물감 연필 붓\n", "not solid Hangul"),
        ("another prompt", "0\t미술도구\t크레용 팔레트|빠레트 물감 연필 붓\n", "another prompt"),
        ("another length", "0\t미술도구\t크레용 팔레트|팔렛 물감 연필 붓\n", "another prompt"),
        ("the answer itself", "0\t미술도구\t크레용 팔레트|팔레트 물감 연필 붓\n", "the answer itself"),
        ("repeated in its list", "0\t미술도구\t크레용 팔레트|파레트|파레트 물감 연필 붓\n", "repeated"),
        ("repeated in another row of the category",
         "0\t미술도구\t크레용 팔레트|파레트 물감 연필 붓\n1\t미술도구\t크레파스 파렛트|파레트 물통 지우개 종이\n",
         "repeated"),
        ("another answer of the category",
         "0\t미술도구\t크레용 팔레트 물감 연필 붓\n1\t미술도구\t크레파스 물통|물감 지우개 종이 스케치북\n",
         "is an answer of category"),
    ]

    def test_each_is_refused(self):
        for what, text, reason in self.CASES:
            with self.subTest(what):
                problems = spelling_problems(rows_from(text))
                self.assertTrue(any(reason in p for p in problems), problems)

    def test_a_word_inside_its_category_is_refused(self):
        for text in ("0\t태양계\t수성 금성 지구 화성 태양\n", "0\t태양계\t수성 금성 지구 화성 목성|태양\n"):
            with self.subTest(text):
                problems, _ = quizgen.check(rows_from(text))
                self.assertTrue(any("written in its category" in p for p in problems), problems)

    def test_a_fitting_spelling_passes(self):
        # The same spelling under two categories is two different questions.
        text = "0\t미술도구\t크레용 팔레트|파레트 물감 연필 붓\n1\t화방\t팔레트|파레트 이젤 캔버스 물통 붓\n"
        self.assertEqual(spelling_problems(rows_from(text)), [])


if __name__ == "__main__":
    unittest.main()
