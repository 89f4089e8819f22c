// The bridge's count of cloud requests: each answer goes to the oldest request of
// its kind; an answer with none of its kind out, or to a request that timed out,
// is dropped — except a successful load, which always counts once a load was asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/platform/CloudRequests.h"

namespace {

using Claim = CloudRequests::Claim;
using Kind = CloudRequests::Kind;

// A step: 'S' / 'L' a save or load sent, 's' / 'l' the oldest live one of that
// kind timed out, or a value answered, with the claim expected for it.
struct Step {
    char op;  // 'S', 'L', 's', 'l' or 'v'
    int value = 0;
    Claim want = Claim::NotCloud;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    int loads;
};

TEST(CloudRequests, AnswersGoToTheOldestRequestOfTheirKind) {
    const Case cases[] = {
        {"nothing asked: cloud codes are dropped, 100 may be a video's",
         {{'v', -101, Claim::Drop}, {'v', 200, Claim::Drop}, {'v', -100, Claim::Drop}, {'v', 100, Claim::NotCloud},
          {'v', 0, Claim::NotCloud}, {'v', 1000, Claim::NotCloud}},
         0},
        {"a save answered once", {{'S'}, {'v', 100, Claim::ToScreen}, {'v', 100, Claim::NotCloud}}, 0},
        {"a load's failure, then its repeat", {{'L'}, {'v', -202, Claim::ToScreen}, {'v', -202, Claim::Drop}}, 0},
        {"an answer of the other kind is not taken",
         {{'L'}, {'v', -101, Claim::Drop}, {'v', 100, Claim::NotCloud}, {'v', -201, Claim::ToScreen}},
         0},
        {"-100 answers the oldest of either kind",
         {{'S'}, {'L'}, {'v', -100, Claim::ToScreen}, {'v', -100, Claim::ToScreen}, {'v', -100, Claim::Drop}},
         0},
        {"after a time-out the late answer is dropped, the next request's is taken",
         {{'S'}, {'s'}, {'S'}, {'v', -101, Claim::Drop}, {'v', 100, Claim::ToScreen}},
         0},
        {"a late success of a timed-out load still counts",
         {{'L'}, {'l'}, {'v', 200, Claim::Loaded}, {'v', 200, Claim::Drop}},
         1},
        {"a load answered in time", {{'L'}, {'v', 200, Claim::Loaded}}, 1},
        {"two loads, both successful", {{'L'}, {'l'}, {'L'}, {'v', 200, Claim::Loaded}, {'v', 200, Claim::Loaded}}, 2},
        {"a 200 while only a save is out", {{'S'}, {'v', 200, Claim::Drop}, {'v', 100, Claim::ToScreen}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloudRequests requests;
        int i = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(i++));
            switch (s.op) {
                case 'S': requests.sent(Kind::Save); break;
                case 'L': requests.sent(Kind::Load); break;
                case 's': requests.timedOut(Kind::Save); break;
                case 'l': requests.timedOut(Kind::Load); break;
                default: EXPECT_EQ(requests.claim(s.value), s.want) << s.value; break;
            }
        }
        EXPECT_EQ(requests.loads(), c.loads);
        EXPECT_EQ(requests.loaded(), c.loads > 0);
    }
}

}  // namespace
