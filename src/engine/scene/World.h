#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/DrawPacing.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneManager;

/// A part of the engine that takes its turn in the frame, such as physics, animation, layout or drawing. Systems
/// run in the order they were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Input() {}
    virtual void PhysicsStep(float /*seconds*/) {}
    /// After a physics step: contacts and triggers.
    virtual void AfterPhysicsStep() {}
    virtual void Animate() {}
    virtual void Layout() {}
    virtual void Draw() {}
    virtual void EndOfFrame() {}
};

/// Everything that lives in the game: the clock, the random source, the scenes and the frame. There is one at a
/// time; tests make their own.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    Clock& GetClock() { return clock_; }
    Random& GetRandom() { return random_; }
    SceneManager& Scenes() { return *scenes_; }

    /// The scene that new nodes go to.
    Scene& ActiveScene();
    /// The scene of nodes that outlive scene loads.
    Scene& PersistentScene() { return *persistent_; }

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    /// One logic frame. Drawing is skipped when `draw` is false, as when the display falls behind.
    void RunFrame(bool draw = true);
    void RunFrames(int count, bool draw = false);
    void RunSeconds(double seconds, bool draw = false);
    /// Frames that reached the display: drawn ones, and on a surface without a display every frame, as none
    /// could fall behind it. Frame-rate meters count these.
    std::uint64_t ShownFrames() const { return shownFrames_; }
    void CountShownFrame() { ++shownFrames_; }
    /// The draws a second the game asks for; the host's real-time loop draws no more often. Logic stays at 60.
    DrawPacing& Pacing() { return pacing_; }

    // Application events, passed to every active behaviour.
    void Pause(bool paused);
    void Focus(bool focused);
    /// Pause, then quit hooks; the caller flushes stores after this.
    void Quit();

    /// Active behaviours of a type in all awake scenes, in creation order.
    template <class T>
    std::vector<T*> FindAll() const;
    /// Active components of a type in all awake scenes, in tree order; the persistent scene last.
    template <class T>
    std::vector<T*> FindAllComponents() const;
    /// A root node by name in all scenes, the persistent one last.
    Node* FindRoot(std::string_view name) const;

    std::size_t ScenesCount() const;
    const Scene& SceneAt(std::size_t index) const;

    // Used by the scene classes.
    void RegisterBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void QueueDestroy(Object& object);
    /// Keeps a destroyed object's memory until the end of the frame.
    void Bury(std::unique_ptr<Object> object);
    class RoutineRunner& Routines() {
        return *routines_;
    }
    bool InFrame() const { return inFrame_; }

private:
    friend class SceneManager;

    void RunStarts();
    void RunPhysics();
    template <class Hook>
    void ForEachBehaviour(Hook hook);
    void ProcessDestroys();

    Clock clock_;
    Random random_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<class RoutineRunner> routines_;
    std::vector<FrameSystem*> systems_;
    std::vector<Handle<Behaviour>> behaviours_;
    std::vector<Handle<Behaviour>> starts_;
    std::vector<Handle<Object>> destroys_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    bool inFrame_ = false;
    std::uint64_t shownFrames_ = 0;
    DrawPacing pacing_;
};

template <class T>
std::vector<T*> World::FindAll() const {
    std::vector<T*> found;
    for (const Handle<Behaviour>& handle : behaviours_) {
        Behaviour* behaviour = handle.Get();
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
        if (T* match = dynamic_cast<T*>(behaviour)) found.push_back(match);
    }
    return found;
}

template <class T>
std::vector<T*> World::FindAllComponents() const {
    std::vector<T*> found;
    const auto collect = [&found](const Scene& scene) {
        if (!scene.IsAwake()) return;
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            for (T* match : scene.RootAt(i).FindAllInChildren<T>()) found.push_back(match);
        }
    };
    for (std::size_t i = 0; i < ScenesCount(); ++i) collect(SceneAt(i));
    collect(*persistent_);
    return found;
}

}  // namespace engine
