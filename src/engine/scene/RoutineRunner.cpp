/*
 * Owns the coroutine frames of started routines and resumes each one when its wait is over. Start
 * runs a routine at once up to its first wait; an awaiter then writes a RoutineWait into the
 * routine's context, and the three frame turns test these waits through IsDue. Stopping just sets
 * a flag, and Prune frees a frame once its resume has left the stack. Entries are heap-allocated,
 * so the promise's context pointer and the references held across a resume survive growth of
 * routines_.
 */
#include "engine/scene/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Faults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {

using Kind = detail::RoutineWait::Kind;

struct RoutineRunner::Entry {
    detail::RoutineContext context;
    // Tells whether the owner still lives, which the raw pointer in context cannot.
    Handle<Behaviour> owner;
    Routine::Handle handle;
    // True while handle.resume() is on the stack; Prune then leaves the entry alone.
    bool running = false;
    bool stopped = false;
    bool done = false;
};

RoutineRunner::RoutineRunner(World& world) : world_(world) {}

RoutineRunner::~RoutineRunner() {
    for (auto& entry : routines_) {
        if (entry->handle) entry->handle.destroy();
    }
}

RoutineId RoutineRunner::Start(Behaviour& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->context.id = nextId_++;
    entry->context.owner = &owner;
    entry->owner = Handle<Behaviour>(&owner);
    entry->handle = routine.Release();
    if (!entry->handle) return {};
    entry->handle.promise().context = &entry->context;
    Entry& started = *entry;
    // Copied now because Resume may finish the routine and prune its entry.
    const std::uint64_t id = started.context.id;
    routines_.push_back(std::move(entry));
    Resume(started);
    return {id};
}

RoutineRunner::Entry* RoutineRunner::FindEntry(std::uint64_t id) const {
    for (const auto& entry : routines_) {
        if (entry->context.id == id) return entry.get();
    }
    return nullptr;
}

// A pruned routine has no entry and counts as not running. Id 0 does too, as ids start at 1.
bool RoutineRunner::IsRunning(std::uint64_t id) const {
    const Entry* entry = FindEntry(id);
    return entry && !entry->done && !entry->stopped;
}

void RoutineRunner::Stop(RoutineId id) {
    if (Entry* entry = FindEntry(id.value)) entry->stopped = true;
    Prune();
}

// Reaches nested routines as well, since StartNested gives a child the owner of the routine that
// waits for it.
void RoutineRunner::StopAll(const Behaviour& owner) {
    for (auto& entry : routines_) {
        if (entry->context.owner == &owner) entry->stopped = true;
    }
    Prune();
}

void RoutineRunner::Resume(Entry& entry) {
    // Routines end with their owner's destruction or deactivation; a disabled owner keeps them.
    if (!entry.owner || !entry.owner->GetNode().ActiveInTree()) entry.stopped = true;
    if (entry.stopped || entry.done) {
        Prune();
        return;
    }
    entry.running = true;
    // A stack, because a routine can start another: while A starts B it holds A, B, and Running()
    // must give B's context until B suspends.
    running_.push_back(&entry);
    entry.handle.resume();
    running_.pop_back();
    entry.running = false;
    if (entry.handle.done()) entry.done = true;
    // May free the entry, so nothing may touch it afterwards.
    Prune();
}

void RoutineRunner::Prune() {
    // Frames of running routines, and of routines whose resume is still on the stack, cannot be destroyed yet.
    std::erase_if(routines_, [](const std::unique_ptr<Entry>& entry) {
        if (entry->running || !(entry->done || entry->stopped)) return false;
        entry->handle.destroy();
        return true;
    });
}

bool RoutineRunner::IsDue(const Entry& entry, Kind phase) const {
    const detail::RoutineWait& wait = entry.context.wait;
    const Clock& clock = world_.GetClock();
    switch (wait.kind) {
        case Kind::EndOfFrame:
        case Kind::PhysicsStep:
            return phase == wait.kind;
        case Kind::Frame:
            // A wait made in frame 10 holds 11 here, so it cannot end in the frame that made it.
            return phase == Kind::Frame && clock.Frame() >= wait.frame;
        case Kind::ScaledTime:
            return phase == Kind::Frame && clock.Time() >= wait.until;
        case Kind::RealTime:
            return phase == Kind::Frame && clock.RealTime() >= wait.until;
        case Kind::Routine:
            // A nested child sits behind its parent in routines_. If it ends during a frame turn,
            // the parent has already been passed over and goes on in the next one.
            return phase == Kind::Frame && !IsRunning(wait.routine);
        case Kind::Condition:
            return phase == Kind::Frame && clock.Frame() >= wait.frame;
    }
    return false;
}

void RoutineRunner::ResumeWhere(Kind phase) {
    // Resumed routines may add or remove entries, so ids are copied and looked up again. Each id
    // comes up once per turn, so a routine that waits for the same phase again is left for the
    // next turn, as is one started meanwhile.
    std::vector<std::uint64_t> ids;
    ids.reserve(routines_.size());
    for (const auto& entry : routines_) ids.push_back(entry->context.id);
    for (const std::uint64_t id : ids) {
        Entry* entry = FindEntry(id);
        if (!entry || entry->running || entry->done || entry->stopped || !IsDue(*entry, phase)) continue;
        if (entry->context.wait.kind == Kind::Condition) {
            bool holds = false;
            if (!Guarded("routine condition", [&] { holds = entry->context.wait.condition(); })) {
                entry->stopped = true;
                continue;
            }
            // The wait stays as it is, so the condition is asked again in the next frame turn.
            if (!holds) continue;
            // Frees what the condition captured before the routine goes on.
            entry->context.wait.condition = nullptr;
        }
        Resume(*entry);
    }
    Prune();
}

void RoutineRunner::ResumeFrameWaits() {
    ResumeWhere(Kind::Frame);
}

void RoutineRunner::ResumePhysicsWaits() {
    ResumeWhere(Kind::PhysicsStep);
}

void RoutineRunner::ResumeEndOfFrameWaits() {
    ResumeWhere(Kind::EndOfFrame);
}

detail::RoutineContext& RoutineRunner::Running() {
    if (running_.empty()) throw std::logic_error("a routine wait was used outside a routine");
    return running_.back()->context;
}

void RoutineRunner::StartNested(Routine::Handle waiting, Routine child) {
    detail::RoutineContext& context = *waiting.promise().context;
    const RoutineId id = Start(*context.owner, std::move(child));
    // Written after Start, which supplies the id. The context is still there because the waiting
    // routine is marked running. Even a child that ended inside Start holds its parent until the
    // next frame turn.
    context.wait = {.kind = Kind::Routine, .routine = id.value};
}

void RoutineRunner::WaitForRoutine(Routine::Handle waiting, std::uint64_t id) {
    waiting.promise().context->wait = {.kind = Kind::Routine, .routine = id};
}

std::function<bool()> RoutineRunner::TakeStashedCondition() {
    return std::exchange(stashed_, {});
}

void RoutineRunner::Stash(std::function<bool()> condition) {
    stashed_ = std::move(condition);
}

// The awaiters of Routine.h.

void detail::RoutinePromise::unhandled_exception() {
    // Does not rethrow, so the coroutine goes on to its final suspend point and Resume finds it
    // done.
    ReportCurrentException("routine");
}

void Routine::await_suspend(Handle waiting) {
    World::Current().Routines().StartNested(waiting, Routine(Release()));
}

RoutineId::operator bool() const {
    return value != 0 && World::Exists() && World::Current().Routines().IsRunning(value);
}

void RoutineId::await_suspend(Routine::Handle waiting) const {
    World::Current().Routines().WaitForRoutine(waiting, value);
}

void WaitFor::await_suspend(Routine::Handle waiting) const {
    World& world = World::Current();
    const Clock& clock = world.GetClock();
    detail::RoutineWait wait{.kind = kind, .frame = clock.Frame() + 1};
    // Seconds(0.5) asked for at time 2.0 gives 2.5; the first frame turn at or past that resumes
    // the routine.
    if (kind == Kind::ScaledTime) wait.until = clock.Time() + value;
    if (kind == Kind::RealTime) wait.until = clock.RealTime() + value;
    if (kind == Kind::Condition) wait.condition = world.Routines().TakeStashedCondition();
    waiting.promise().context->wait = std::move(wait);
}

WaitFor NextFrame() {
    return {Kind::Frame};
}
WaitFor EndOfFrame() {
    return {Kind::EndOfFrame};
}
WaitFor NextPhysicsStep() {
    return {Kind::PhysicsStep};
}
WaitFor Seconds(float seconds) {
    return {Kind::ScaledTime, seconds};
}
WaitFor RealSeconds(float seconds) {
    return {Kind::RealTime, seconds};
}

// WaitFor carries just a kind and a number, so the condition travels through the runner's single
// slot. The result must be awaited before the next call, which would replace the condition.
WaitFor detail::StashCondition(std::function<bool()> condition) {
    World::Current().Routines().Stash(std::move(condition));
    return {Kind::Condition};
}

}  // namespace engine
