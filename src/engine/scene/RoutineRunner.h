#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class World;

/// Resumes routines when what they wait for has come, in the order they were started.
class RoutineRunner {
public:
    explicit RoutineRunner(World& world);
    ~RoutineRunner();

    RoutineId Start(Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour& owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const { return routines_.size(); }

    // The frame's turns.
    void ResumeFrameWaits();
    void ResumePhysicsWaits();
    void ResumeEndOfFrameWaits();

    // Used by the awaiters of the routine that is running.
    detail::RoutineContext& Running();
    void StartNested(Routine::Handle waiting, Routine child);
    void WaitForRoutine(Routine::Handle waiting, std::uint64_t id);
    std::function<bool()> TakeStashedCondition();
    void Stash(std::function<bool()> condition);

private:
    struct Entry;
    Entry* FindEntry(std::uint64_t id) const;
    bool IsDue(const Entry& entry, detail::RoutineWait::Kind phase) const;
    void Resume(Entry& entry);
    void ResumeWhere(detail::RoutineWait::Kind phase);
    void Prune();

    World& world_;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::vector<Entry*> running_;
    std::function<bool()> stashed_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
