#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class LoadMode { Single, Additive };

/// Loads and unloads scenes by name. A single-mode load reports the unload while the old scene still counts as
/// active, lets one whole frame pass, then wakes the new scene's active objects and reports the load.
class SceneManager {
public:
    /// Fills a dormant scene from its data; throws when the scene cannot be built.
    using Source = std::function<void(const std::string& name, Scene& scene)>;
    /// Answers whether a scene of that name exists, so that a load can fail at once.
    using Exists = std::function<bool(const std::string& name)>;
    using Done = std::function<void(bool ok, const std::string& error)>;

    explicit SceneManager(class World& world);
    ~SceneManager();

    void SetSource(Source source, Exists exists);

    /// Never completes inside this call. A scene that does not exist fails at once. Loads asked for in the same
    /// frame are built by priority, highest first, and in the order asked within one priority.
    void Load(const std::string& name, LoadMode mode, Done done = {}, int priority = 0);
    void Unload(const std::string& name, Done done = {});
    bool IsLoading() const { return !requests_.empty(); }

    Scene* Find(std::string_view name) const;
    Scene& Active() const;
    void SetActive(Scene& scene);
    std::size_t Count() const { return scenes_.size(); }
    Scene& At(std::size_t index) const { return *scenes_.at(index); }
    /// An empty scene, awake at once; the world starts with one.
    Scene& CreateEmpty(const std::string& name);

    Signal<const std::string&> unloaded;
    Signal<const std::string&, LoadMode> loaded;
    Signal<const std::string&> activeChanged;

    // The frame's turns.
    void BeginFrame();
    void EndFrame();

private:
    struct Request;
    void Build(Request& request);
    void DestroyScene(Scene& scene);

    World& world_;
    Source source_;
    Exists exists_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<Request>> requests_;
};

}  // namespace engine
