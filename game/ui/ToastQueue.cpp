/*
 * Keeps toast texts in one function-local list, which taking swaps for an empty one.
 */
#include "game/ui/ToastQueue.h"

#include <utility>

namespace {

std::vector<std::string>& shown() {
    static std::vector<std::string> texts;
    return texts;
}

}  // namespace

void ToastQueue::noteShown(const std::string& text) { shown().push_back(text); }

std::vector<std::string> ToastQueue::takeShown() { return std::exchange(shown(), {}); }
