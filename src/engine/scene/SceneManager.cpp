/*
 * Queues scene loads and unloads and carries them out at fixed points of the frame. EndFrame works
 * through the queue, destroying old scenes and building new ones dormant; BeginFrame wakes a built
 * scene once its wakeFrame has come, then reports it through loaded and the request's callback. A
 * request thus goes from Queued to Built and leaves the queue when its scene wakes, or at once if
 * it has no scene to wake.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

struct SceneManager::Request {
    enum class Stage { Queued, Built };
    std::string name;
    LoadMode mode = LoadMode::Single;
    bool unload = false;
    int priority = 0;
    Done done;
    Stage stage = Stage::Queued;
    // Null for an unload or a failed load; with stage Built, that marks the request as finished
    // for EndFrame.
    Scene* scene = nullptr;
    std::int64_t wakeFrame = 0;
};

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
    while (!scenes_.empty()) DestroyScene(*scenes_.back());
}

void SceneManager::SetSource(Source source, Exists exists) {
    source_ = std::move(source);
    exists_ = std::move(exists);
}

// Skips the queue: the scene is awake on return and no loaded event is raised. It becomes active
// just when no other scene is.
Scene& SceneManager::CreateEmpty(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    scene.Wake();
    if (!active_) active_ = &scene;
    return scene;
}

// An unknown name is answered at once, inside this call; other loads wait for EndFrame.
void SceneManager::Load(const std::string& name, LoadMode mode, Done done, int priority) {
    if (!source_ || !exists_ || !exists_(name)) {
        LogError("scene '{}' does not exist", name);
        if (done) done(false, "no scene named " + name);
        return;
    }
    auto request = std::make_unique<Request>();
    request->name = name;
    request->mode = mode;
    request->priority = priority;
    request->done = std::move(done);
    // Ahead of the waiting loads of lower priority, but never past an unload or a load already built.
    auto place = requests_.end();
    while (place != requests_.begin()) {
        const Request& before = **std::prev(place);
        // With loads of priority 5 and 0 waiting, a new 3 goes between them, and a second 5 goes
        // behind the first.
        if (before.unload || before.stage != Request::Stage::Queued || before.priority >= priority) break;
        --place;
    }
    requests_.insert(place, std::move(request));
}

void SceneManager::Unload(const std::string& name, Done done) {
    auto request = std::make_unique<Request>();
    request->name = name;
    request->unload = true;
    request->done = std::move(done);
    requests_.push_back(std::move(request));
}

Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Scene& SceneManager::Active() const {
    return *active_;
}

// The one place here that raises activeChanged; the other methods write active_ directly.
void SceneManager::SetActive(Scene& scene) {
    if (active_ == &scene) return;
    active_ = &scene;
    activeChanged.Raise(scene.Name());
}

void SceneManager::DestroyScene(Scene& scene) {
    // Root 0 is taken again on each pass because destroy hooks may change the list.
    while (scene.RootCount() > 0) {
        Node& root = scene.RootAt(0);
        if (root.IsAlive()) {
            DestroyNow(Handle<Object>(&root));
        } else {
            world_.Bury(scene.Release(root));
        }
    }
    std::erase_if(scenes_, [&scene](const auto& each) { return each.get() == &scene; });
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::Build(Request& request) {
    if (request.mode == LoadMode::Single) {
        // The unload is reported while the old scenes still count as active.
        std::vector<std::string> names;
        // Names are copied because a listener may change scenes_ during the loop.
        for (const auto& scene : scenes_) names.push_back(scene->Name());
        for (const std::string& name : names) unloaded.Raise(name);
        while (!scenes_.empty()) DestroyScene(*scenes_.back());
    }
    scenes_.push_back(std::make_unique<Scene>(request.name));
    Scene& scene = *scenes_.back();
    if (!active_) active_ = &scene;
    std::string error;
    // The scene is still dormant, so the source can fill it without running hooks.
    if (!Guarded("scene load", [&] { source_(request.name, scene); })) error = "scene " + request.name + " failed";
    if (!error.empty()) {
        DestroyScene(scene);
        // After a failed single load no scene is left, and Active() dereferences active_, so an
        // empty one takes the place.
        if (!active_) CreateEmpty("Untitled");
        if (request.done) request.done(false, error);
        request.done = nullptr;
        request.stage = Request::Stage::Built;
        request.scene = nullptr;
        return;
    }
    request.scene = &scene;
    request.stage = Request::Stage::Built;
    // A single load lets one whole frame pass before the new scene wakes.
    request.wakeFrame = world_.GetClock().Frame() + (request.mode == LoadMode::Single ? 2 : 1);
}

void SceneManager::EndFrame() {
    // Goes by index and reads the size anew because callbacks may queue more; an unload queued by
    // one is appended and handled in this same pass.
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        Request& request = *requests_[i];
        if (request.stage != Request::Stage::Queued) continue;
        if (request.unload) {
            if (Scene* scene = Find(request.name)) {
                // Unloading the active scene alone hands the activity to a scene that stays before the unload is
                // reported, so listeners see the scene the player goes on with as the active one.
                if (active_ == scene) {
                    for (const auto& other : scenes_) {
                        if (other.get() == scene) continue;
                        active_ = other.get();
                        break;
                    }
                }
                unloaded.Raise(request.name);
                DestroyScene(*scene);
                if (!active_) CreateEmpty("Untitled");
                if (request.done) request.done(true, {});
            } else if (request.done) {
                request.done(false, "scene " + request.name + " is not loaded");
            }
            request.done = nullptr;
            request.stage = Request::Stage::Built;
            continue;
        }
        Build(request);
    }
    std::erase_if(requests_,
                  [](const auto& request) { return request->stage == Request::Stage::Built && !request->scene; });
}

void SceneManager::BeginFrame() {
    const std::int64_t frame = world_.GetClock().Frame();
    std::vector<std::unique_ptr<Request>> due;
    for (auto& request : requests_) {
        if (request->stage == Request::Stage::Built && request->scene && frame >= request->wakeFrame) {
            // Due requests leave the queue before any callback runs, since a callback may call
            // Load and change requests_.
            due.push_back(std::move(request));
        }
    }
    std::erase(requests_, nullptr);
    for (auto& request : due) {
        Scene* scene = request->scene;
        // The scene may have gone since it was built, for example through an unload or a later
        // single load, so the pointer is just compared until it is found in the list.
        if (std::ranges::none_of(scenes_, [scene](const auto& each) { return each.get() == scene; })) continue;
        // Comes before Wake, so the creation and enable hooks already find the new scene active.
        if (request->mode == LoadMode::Single) SetActive(*scene);
        scene->Wake();
        loaded.Raise(request->name, request->mode);
        if (request->done) request->done(true, {});
    }
}

}  // namespace engine
