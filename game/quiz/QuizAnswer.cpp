/*
 * Judges a typed quiz answer against the main answer and a list of accepted spellings. The typed
 * text first loses single spaces between Hangul syllables, so spacing out the syllables does not
 * make an answer wrong; after that a match must be exact.
 */
#include "game/quiz/QuizAnswer.h"

#include <cstring>

#include "game/quiz/QuizTable.h"

namespace {

constexpr char32_t kSyllableFirst = 0xAC00;
constexpr char32_t kSyllableLast = 0xD7A3;

// Whether the 3 bytes of `text` at `at` are one Hangul syllable in UTF-8.
bool syllableAt(const std::string& text, size_t at) {
    if (at + QUIZ_SYLLABLE_BYTES > text.size()) return false;
    const auto b0 = static_cast<unsigned char>(text[at]);
    const auto b1 = static_cast<unsigned char>(text[at + 1]);
    const auto b2 = static_cast<unsigned char>(text[at + 2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return false;
    // For example EA B0 80 gives A000 + C00 + 0 = AC00, the first syllable.
    const char32_t c = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
    return c >= kSyllableFirst && c <= kSyllableLast;
}

}  // namespace

std::string quizJoinSpacedSyllables(const std::string& typed) {
    std::string out;
    out.reserve(typed.size());
    for (size_t i = 0; i < typed.size(); ++i) {
        // The i test keeps the subtraction from wrapping below zero. Leading, trailing and doubled
        // spaces stay, as they lack a syllable on one side.
        const bool joinable = typed[i] == ' ' && i >= QUIZ_SYLLABLE_BYTES &&
                              syllableAt(typed, i - QUIZ_SYLLABLE_BYTES) && syllableAt(typed, i + 1);
        if (!joinable) out += typed[i];
    }
    return out;
}

bool quizAnswerIsRight(const std::string& typed, const char* answer, const char* spellings) {
    const std::string word = quizJoinSpacedSyllables(typed);
    if (answer != nullptr && word == answer) return true;
    if (spellings == nullptr) return false;
    // Spellings are solid Hangul, so the separator never sits inside one.
    for (const char* s = spellings; *s != '\0';) {
        const char* end = std::strchr(s, QUIZ_SPELLING_SEPARATOR);
        const size_t length = end ? size_t(end - s) : std::strlen(s);
        // Equal lengths are required, so a mere prefix fails; empty entries are skipped.
        if (length > 0 && word.size() == length && word.compare(0, length, s, length) == 0) return true;
        s += length;
        if (*s == QUIZ_SPELLING_SEPARATOR) ++s;
    }
    return false;
}
