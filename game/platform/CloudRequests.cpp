/*
 * Matches cloud answers, which carry no identity, to a queue of pending requests. Sending appends
 * an entry, a time-out only marks one, and claim() removes the entry it matches.
 */
#include "game/platform/CloudRequests.h"

namespace {

// Which requests a cloud code can answer; false for both: not a cloud code.
struct Answers {
    bool save;
    bool load;
};

Answers answersOf(int value) {
    switch (value) {
        case kCloudSaved:
        case kCloudSaveFailed: return {true, false};
        case kCloudLoaded:
        case kCloudLoadFailed:
        case kCloudNothingSaved: return {false, true};
        case kCloudNotRun: return {true, true};
        default: return {false, false};
    }
}

}  // namespace

void CloudRequests::sent(Kind kind) { requests_.push_back({kind, false}); }

void CloudRequests::timedOut(Kind kind) {
    // The marked entry stays queued to absorb its late answer; if it were erased, that answer
    // could be taken for a newer request's.
    for (Request& r : requests_) {
        if (r.kind == kind && !r.timed_out) {
            r.timed_out = true;
            return;
        }
    }
}

CloudRequests::Claim CloudRequests::claim(int value) {
    const Answers answers = answersOf(value);
    if (!answers.save && !answers.load) return Claim::NotCloud;
    // With a load queued before a save, -100 fits both kinds and so removes the load.
    for (auto it = requests_.begin(); it != requests_.end(); ++it) {
        const bool fits = it->kind == Kind::Save ? answers.save : answers.load;
        if (!fits) continue;
        const bool late = it->timed_out;
        requests_.erase(it);
        if (value == kCloudLoaded) {
            ++loads_;
            return Claim::Loaded;
        }
        return late ? Claim::Drop : Claim::ToScreen;
    }
    return value == kCloudSaved ? Claim::NotCloud : Claim::Drop;
}

void CloudRequests::reset() {
    requests_.clear();
    loads_ = 0;
}
