#pragma once
// Two-set Hangul composition through libhangul, with the text being edited:
// committed text plus the syllable in progress, and a limit in code points
// counted over both. Keys are the two-set layout's letters ('r' = ㄱ, 'R' = ㄲ).
#include <string>
#include <vector>

struct _HangulInputContext;

namespace engine::ime {

class HangulComposer {
public:
    HangulComposer();
    ~HangulComposer();
    HangulComposer(const HangulComposer&) = delete;
    HangulComposer& operator=(const HangulComposer&) = delete;

    // 0 or less: no limit.
    void setMaxLength(int codePoints) { maxLength_ = codePoints; }
    int maxLength() const { return maxLength_; }

    // Replaces everything; nothing in progress.
    void setText(const std::string& utf8);
    // One key of the two-set layout. A letter composes; any other key ends the
    // syllable in progress and is inserted as it is. False when the limit refuses
    // it (the text is then exactly as before).
    bool key(char key);
    // Text inserted as it is (a commit of the system input method, the driver's
    // `type`): the syllable in progress is committed first. Code points past the
    // limit are refused; false when any was.
    bool insert(const std::string& utf8);
    // Undoes the last jamo of the syllable in progress, or with none the last code point.
    void backspace();
    // Commits the syllable in progress.
    void flush();

    std::string text() const { return committed_ + preedit(); }
    const std::string& committed() const { return committed_; }
    std::string preedit() const;

private:
    // Takes what libhangul committed into the committed text.
    void takeCommit();
    bool fits(const std::string& candidate) const;
    // Rebuilds the syllable in progress from its keys (libhangul has no undo).
    void replay();

    _HangulInputContext* ic_;
    std::string committed_;
    // Keys (and '\b' for backspaces) since the syllable in progress was last empty.
    std::vector<char> pending_;
    int maxLength_ = 0;
};

// UTF-32 to UTF-8.
std::string Utf8(const unsigned* ucs);

}  // namespace engine::ime
