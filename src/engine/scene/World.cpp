/*
 * Runs the game's frames and keeps the lists they work from. Each frame goes through a fixed
 * order: input, scene changes, starts, physics, updates, animation, late updates, layout, drawing,
 * and last the destroys. Behaviours and objects are held by handles, which are checked again
 * before use because a hook may have destroyed their target. Starts and destroys are queued by the
 * scene classes and carried out at their turn in the frame, and buried objects are freed when it
 * ends.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Faults.h"
#include "engine/core/MainThread.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

World* current = nullptr;

}  // namespace

// `current` is set before the scenes are made, so Current() already answers while they are being
// built. The persistent scene is marked awake by hand because FindAllComponents passes over scenes
// that are not.
World::World() {
    if (current) throw std::logic_error("only one world may exist at a time");
    current = this;
    MarkMainThread();
    routines_ = std::make_unique<RoutineRunner>(*this);
    persistent_ = std::make_unique<Scene>("Persistent");
    persistent_->awake_ = true;
    scenes_ = std::make_unique<SceneManager>(*this);
    scenes_->CreateEmpty("Untitled");
}

World::~World() {
    // Scenes go first, with their hooks, while the routines and the world can still be reached.
    scenes_.reset();
    while (persistent_->RootCount() > 0) DestroyNow(Handle<Object>(&persistent_->RootAt(0)));
    graveyard_.clear();
    persistent_.reset();
    routines_.reset();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("there is no world");
    return *current;
}

bool World::Exists() {
    return current != nullptr;
}

// unique_ptr::reset clears its pointer before it deletes the object, so hooks that run while the
// scene manager is destroyed already find `scenes_` null.
Scene& World::ActiveScene() {
    // While the world ends its scenes are gone first; what a destroy hook still makes goes with the persistent objects.
    if (!scenes_) return *persistent_;
    return scenes_->Active();
}

// Only the pointer is kept, so the caller owns the system. Turns loop over a copy of the list: a
// system removed during a turn may still be called in it and must live until it ends.
void World::AddSystem(FrameSystem& system) {
    systems_.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system) {
    std::erase(systems_, &system);
}

void World::RegisterBehaviour(Behaviour& behaviour) {
    behaviours_.emplace_back(&behaviour);
}

void World::QueueStart(Behaviour& behaviour) {
    if (!behaviour.started_) starts_.emplace_back(&behaviour);
}

void World::QueueDestroy(Object& object) {
    destroys_.emplace_back(&object);
}

void World::Bury(std::unique_ptr<Object> object) {
    graveyard_.push_back(std::move(object));
}

// Hooks can register new behaviours, which would disturb a loop over the list itself. The snapshot
// avoids that, and newcomers wait for the next call.
template <class Hook>
void World::ForEachBehaviour(Hook hook) {
    const std::vector<Handle<Behaviour>> snapshot = behaviours_;
    for (const Handle<Behaviour>& handle : snapshot) {
        Behaviour* behaviour = handle.Get();
        if (behaviour && behaviour->started_ && behaviour->IsActiveAndEnabled()) hook(*behaviour);
    }
}

void World::RunStarts() {
    // Starts queued by other starts run in the same turn, before any update.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        // The list can grow and reallocate during a start hook, hence the index. The flag is set
        // before the hook runs, so a behaviour queued twice starts once.
        Behaviour* behaviour = starts_[i].Get();
        if (!behaviour || behaviour->started_ || !behaviour->IsActiveAndEnabled()) continue;
        behaviour->started_ = true;
        Guarded("start hook", [&] { behaviour->Start(); });
    }
    // Behaviours that are inactive stay queued and are tried again each frame until they can
    // start.
    std::erase_if(starts_, [](const Handle<Behaviour>& handle) { return !handle || handle->started_; });
}

void World::RunPhysics() {
    while (clock_.TakePhysicsStep()) {
        ForEachBehaviour([](Behaviour& behaviour) { Guarded("physics hook", [&] { behaviour.OnPhysicsStep(); }); });
        for (FrameSystem* system : std::vector(systems_)) {
            Guarded("physics step", [&] { system->PhysicsStep(Clock::kPhysicsStepSeconds); });
        }
        for (FrameSystem* system : std::vector(systems_)) Guarded("contacts", [&] { system->AfterPhysicsStep(); });
        routines_->ResumePhysicsWaits();
    }
}

void World::ProcessDestroys() {
    // Destroying an object can queue others, so the queue is emptied into `due` and checked again
    // until nothing is added.
    while (!destroys_.empty()) {
        const std::vector<Handle<Object>> due = std::exchange(destroys_, {});
        for (const Handle<Object>& object : due) DestroyNow(object);
    }
    std::erase_if(behaviours_, [](const Handle<Behaviour>& handle) { return !handle; });
}

void World::RunFrame(bool draw) {
    inFrame_ = true;
    clock_.BeginFrame();
    const auto eachSystem = [this](const char* where, void (FrameSystem::*turn)()) {
        for (FrameSystem* system : std::vector(systems_)) Guarded(where, [&] { (system->*turn)(); });
    };
    eachSystem("input", &FrameSystem::Input);
    DrainMainThreadQueue();
    scenes_->BeginFrame();
    RunStarts();
    RunPhysics();
    ForEachBehaviour([](Behaviour& behaviour) { Guarded("update hook", [&] { behaviour.OnUpdate(); }); });
    routines_->ResumeFrameWaits();
    eachSystem("animation", &FrameSystem::Animate);
    ForEachBehaviour([](Behaviour& behaviour) { Guarded("late update hook", [&] { behaviour.OnLateUpdate(); }); });
    eachSystem("layout", &FrameSystem::Layout);
    if (draw) {
        eachSystem("draw", &FrameSystem::Draw);
        CountShownFrame();
    }
    routines_->ResumeEndOfFrameWaits();
    eachSystem("end of frame", &FrameSystem::EndOfFrame);
    ProcessDestroys();
    scenes_->EndFrame();
    // Ending the scenes' frame can queue more destroys, which this second pass handles before the
    // buried memory is freed.
    ProcessDestroys();
    graveyard_.clear();
    inFrame_ = false;
}

void World::RunFrames(int count, bool draw) {
    for (int i = 0; i < count; ++i) RunFrame(draw);
}

void World::RunSeconds(double seconds, bool draw) {
    // Adding 0.5 before the cast rounds to the nearest frame: at 60 frames a second, 0.01 s is 0.6
    // frames and runs one, while 0.005 s runs none.
    RunFrames(static_cast<int>(seconds / Clock::kFrameSeconds + 0.5), draw);
}

void World::Pause(bool paused) {
    ForEachBehaviour([paused](Behaviour& behaviour) { Guarded("pause hook", [&] { behaviour.OnPause(paused); }); });
}

void World::Focus(bool focused) {
    ForEachBehaviour([focused](Behaviour& behaviour) { Guarded("focus hook", [&] { behaviour.OnFocus(focused); }); });
}

void World::Quit() {
    Pause(true);
    ForEachBehaviour([](Behaviour& behaviour) { Guarded("quit hook", [&] { behaviour.OnQuit(); }); });
}

// Gives 0 while the world is ending, so searches that loop up to this count go straight to the
// persistent scene.
std::size_t World::ScenesCount() const {
    return scenes_ ? scenes_->Count() : 0;
}

const Scene& World::SceneAt(std::size_t index) const {
    return scenes_->At(index);
}

Node* World::FindRoot(std::string_view name) const {
    for (std::size_t i = 0; i < ScenesCount(); ++i) {
        Scene& scene = scenes_->At(i);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            if (scene.RootAt(r).IsAlive() && scene.RootAt(r).Name() == name) return &scene.RootAt(r);
        }
    }
    for (std::size_t r = 0; r < persistent_->RootCount(); ++r) {
        if (persistent_->RootAt(r).Name() == name) return &persistent_->RootAt(r);
    }
    return nullptr;
}

}  // namespace engine
