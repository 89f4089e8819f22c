/*
 * Owns the running actions and steps each with the time since its start. Every entry holds its own
 * start time, and resuming moves that start forward instead of counting frames. Removal only marks
 * an entry as dead, and sweep destroys it once no step is in progress. beginFrame has to come
 * before update in each frame, or entries added since the last one would still be skipped as new.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

Action* ActionManager::add(std::unique_ptr<Action> action, Node* target, double now) {
    Action* raw = action.get();
    // Clears any root left from earlier use, before start hands it on to children.
    raw->setRoot(nullptr);
    raw->start(target);
    const bool paused = target && target->isPaused();
    // For a paused target both times are now, so a resume 4 seconds later moves the start by 4 and
    // no time is lost.
    entries_.push_back({nextSeq_++, target, std::move(action), now, now, paused, false, frame_});
    return raw;
}

void ActionManager::removeAllFromTarget(Node* target) {
    for (auto& e : entries_) {
        if (e.target == target && !e.dead) {
            e.dead = true;
            // Lets a composite that is on the call stack right now see the stop and leave its
            // loop.
            e.action->markStopped();
            dirty_ = true;
        }
    }
    if (!stepping_) sweep();
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_) {
        if (e.action.get() == action && !e.dead) {
            e.dead = true;
            e.action->markStopped();
            dirty_ = true;
        }
    }
    if (!stepping_) sweep();
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (auto& e : entries_) {
        if (e.target == target && !e.dead && e.action->tag() == tag) {
            e.dead = true;
            e.action->markStopped();
            dirty_ = true;
            // Only the earliest started match goes; later ones with the same tag keep running.
            break;
        }
    }
    if (!stepping_) sweep();
}

size_t ActionManager::countForTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return e.target == target && !e.dead; }));
}

void ActionManager::pauseTarget(Node* target, double now) {
    for (auto& e : entries_) {
        // A second pause keeps the first pausedAt, so the time already spent paused still counts.
        if (e.target == target && !e.paused) {
            e.paused = true;
            e.pausedAt = now;
        }
    }
}

void ActionManager::resumeTarget(Node* target, double now) {
    for (auto& e : entries_) {
        if (e.target == target && e.paused) {
            e.paused = false;
            // Started at 10, paused at 12 and resumed at 15, the start becomes 13 and elapsed goes
            // on from 2.
            e.start += now - e.pausedAt;
        }
    }
}

void ActionManager::update(double now) {
    ++stepping_;
    // Entries appended while stepping start in a later frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Index, not iterator or reference: callbacks may append and reallocate.
        if (entries_[i].dead || entries_[i].paused || entries_[i].frame == frame_) continue;
        // The raw pointer stays good if the vector grows, because only the unique_ptr moves, not
        // the action.
        Action* action = entries_[i].action.get();
        const double elapsed = now - entries_[i].start;
        const bool done = action->advance(elapsed);
        // A callback may have removed this entry during its own step.
        if (done && !entries_[i].dead) {
            entries_[i].dead = true;
            dirty_ = true;
        }
    }
    --stepping_;
    if (!stepping_) sweep();
}

void ActionManager::sweep() {
    if (!dirty_) return;
    dirty_ = false;
    // Destroying an action may destroy captured state that removes further actions;
    // move the dead ones out first so the vector is consistent while they die.
    std::vector<std::unique_ptr<Action>> graveyard;
    // Stable, because the order of the entries is the order in which actions run.
    auto it = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
    for (auto d = it; d != entries_.end(); ++d) graveyard.push_back(std::move(d->action));
    entries_.erase(it, entries_.end());
    // While this is raised, a destructor that removes more actions only marks them, and the check
    // below sweeps again for those.
    ++stepping_;
    graveyard.clear();
    --stepping_;
    if (dirty_) sweep();
}

void ActionManager::shiftAll(double seconds) {
    for (auto& e : entries_) {
        if (e.paused)
            e.pausedAt += seconds;
        else
            e.start += seconds;
    }
}

void ActionManager::clear() {
    for (auto& e : entries_) {
        e.dead = true;
        e.action->markStopped();
    }
    dirty_ = true;
    if (!stepping_) sweep();
}

size_t ActionManager::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace engine
