/*
 * Feeds letter keys to a libhangul context and keeps what it commits in committed_, while the
 * syllable in progress stays inside the context. The keys behind that syllable are remembered in
 * pending_, because refusing a key at the length limit means resetting the context and playing the
 * earlier keys again. What a key commits must be taken over at once, before the limit is checked
 * against the whole text.
 */
#include "engine/base/Utf8.h"
#include "engine/ime/HangulComposer.h"

#include <hangul.h>

#include "engine/text/TextLayout.h"

namespace engine::ime {

namespace {

using engine::appendUtf8;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string Utf8(const unsigned* ucs) {
    std::string out;
    for (; ucs && *ucs; ++ucs) appendUtf8(out, *ucs);
    return out;
}

HangulComposer::HangulComposer() : ic_(hangul_ic_new("2")) {}

HangulComposer::~HangulComposer() { hangul_ic_delete(ic_); }

std::string HangulComposer::preedit() const { return Utf8(hangul_ic_get_preedit_string(ic_)); }

void HangulComposer::takeCommit() { committed_ += Utf8(hangul_ic_get_commit_string(ic_)); }

bool HangulComposer::fits(const std::string& candidate) const {
    return maxLength_ <= 0 || text::CodePointCount(candidate) <= static_cast<size_t>(maxLength_);
}

void HangulComposer::setText(const std::string& utf8) {
    hangul_ic_reset(ic_);
    pending_.clear();
    committed_ = utf8;
}

void HangulComposer::replay() {
    hangul_ic_reset(ic_);
    // What these keys committed is already in the committed text.
    for (char k : pending_) {
        if (k == '\b')
            hangul_ic_backspace(ic_);
        else
            hangul_ic_process(ic_, k);
    }
}

bool HangulComposer::key(char k) {
    if (!isLetter(k)) return insert(std::string(1, k));
    const std::string before = committed_;
    hangul_ic_process(ic_, k);
    takeCommit();
    // With a limit of 1 and 간 in progress (r, k, s), the key k makes 가 committed and 나 in
    // progress, two code points: the old committed text comes back and r, k, s rebuild 간.
    if (!fits(text())) {
        committed_ = before;
        replay();
        return false;
    }
    pending_.push_back(k);
    if (preedit().empty()) pending_.clear();
    return true;
}

bool HangulComposer::insert(const std::string& utf8) {
    const auto cps = text::CodePoints(utf8);
    if (cps.empty()) return true;
    // Refused outright, the syllable in progress stays in progress.
    if (!fits(text() + std::string(cps.front()))) return false;
    // From here the preedit is empty, so committed_ alone is measured against the limit.
    flush();
    bool all = true;
    for (std::string_view cp : cps) {
        if (!fits(committed_ + std::string(cp))) {
            all = false;
            break;
        }
        committed_ += cp;
    }
    return all;
}

void HangulComposer::backspace() {
    if (hangul_ic_backspace(ic_)) {
        pending_.push_back('\b');
        if (preedit().empty()) pending_.clear();
        return;
    }
    const auto cps = text::CodePoints(committed_);
    // Cuts off the whole last code point, three bytes for a Hangul syllable.
    if (!cps.empty()) committed_.resize(committed_.size() - cps.back().size());
}

void HangulComposer::flush() {
    committed_ += Utf8(hangul_ic_flush(ic_));
    pending_.clear();
}

}  // namespace engine::ime
