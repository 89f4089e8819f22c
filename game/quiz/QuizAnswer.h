#pragma once
// The verdict on a typed answer. Right is the asked answer or one of its other
// spellings, byte for byte, after one step of forgiveness: a single space between
// two Hangul syllables is dropped, because many answers are names officially
// written with a space ("북촌 한옥마을", "엄마는 외계인") and the table holds them
// solid. Every other blank stays and makes the word wrong: a leading space (it
// has no syllable before it), a doubled space, a tab, a carriage return or a form
// feed. Trailing blanks never reach here; the answer input trims them.
#include <string>

// `typed` without each space that has a Hangul syllable right before and right after it.
std::string quizJoinSpacedSyllables(const std::string& typed);

// Whether `typed` is right for `answer` with `spellings` (joined by
// QUIZ_SPELLING_SEPARATOR, "" for none).
bool quizAnswerIsRight(const std::string& typed, const char* answer, const char* spellings);
