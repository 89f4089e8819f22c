#pragma once
// The cloud requests sent to the platform side and not answered yet, oldest first.
// Answers carry no identity and the popup that asked may be gone (closed after its
// time-out), so the bridge keeps them and ties each cloud answer to the oldest
// request of its kind before any screen sees it.
#include <cstddef>
#include <deque>

#include "game/platform/MessageCodes.h"

class CloudRequests {
public:
    enum class Kind { Save, Load };
    // What to do with a value that came through the value callback.
    enum class Claim {
        NotCloud,  // no cloud answer: the screen in front gets it
        ToScreen,  // the answer to a request still waited for: its popup gets it
        Drop,      // a cloud answer nobody waits for (none asked, or asked and timed out)
        Loaded,    // a successful load: the file is the loaded game now
    };

    void sent(Kind kind);
    // The oldest request of `kind` still waited for has timed out: its answer, if it
    // ever comes, is dropped (a successful load excepted).
    void timedOut(Kind kind);
    // Ties `value` to the oldest request it can answer and forgets that request.
    // 100 with no save out is no cloud answer: it is also the video's "no network".
    Claim claim(int value);
    // A successful load has come: the loaded page must show and nothing be saved.
    bool loaded() const { return loads_ > 0; }
    // How many successful loads were caught (after the first, the rest change nothing).
    int loads() const { return loads_; }
    std::size_t outstanding() const { return requests_.size(); }
    void reset();

private:
    struct Request {
        Kind kind;
        bool timed_out;
    };
    std::deque<Request> requests_;
    int loads_ = 0;
};
