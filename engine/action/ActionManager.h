#pragma once
// Runs every action in start order. Changes made from inside an action's own
// callback (stopping all actions of a node, starting new ones) are safe: removed
// entries are marked dead and swept after the step; additions wait for the next
// frame, since an action started during a frame is first stepped in the next.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    Action* add(std::unique_ptr<Action> action, Node* target, double now);
    void removeAllFromTarget(Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    size_t countForTarget(const Node* target) const;

    // Pausing a target shifts the start of its actions by the paused time.
    void pauseTarget(Node* target, double now);
    void resumeTarget(Node* target, double now);

    // Called at the start of every frame: actions started from now on belong to this frame.
    void beginFrame() { ++frame_; }
    void update(double now);
    // A paused director shifts every start by the time it stood still.
    void shiftAll(double seconds);
    void clear();
    size_t size() const;

private:
    struct Entry {
        uint64_t seq;
        Node* target;
        std::unique_ptr<Action> action;
        double start;
        double pausedAt;
        bool paused;
        bool dead;
        uint64_t frame;
    };
    void sweep();

    std::vector<Entry> entries_;
    uint64_t nextSeq_ = 1;
    uint64_t frame_ = 0;
    int stepping_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
