#pragma once
// The one queue every toast goes through: each toast's text is noted here when
// its plate appears, and the headless dump takes what was shown since it last
// looked. Nothing in the game reads it back.
#include <string>
#include <vector>

namespace ToastQueue {

void noteShown(const std::string& text);
// The texts shown since the last call, oldest first; the queue is empty after.
std::vector<std::string> takeShown();

}  // namespace ToastQueue
