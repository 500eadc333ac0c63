#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

namespace Qv::RDCenter::AASystem {

/// The text of a text asset, such as a configuration table.
struct TextAsset {
    std::string text;
};

/// A loaded scene as a scene load reports it: the scene's name, and whether it loaded.
struct SceneInstance {
    std::string sceneName;
    bool valid = false;
};

/// The tree an instantiation made from a template; it tests false once the tree is destroyed.
using SceneObject = engine::Handle<engine::Node>;

/// Where an instantiation places its tree: under `parent`, where the template's pose is taken as a world pose when
/// `instantiateInWorldSpace`, or at the root of the active scene when there is no parent.
struct InstantiationParameters {
    engine::Handle<engine::Node> parent;
    bool instantiateInWorldSpace = false;
};

/// One load of the content below the asset system: it finishes on a later frame with a result or without one, and
/// tells its subscribers once. A synchronous wait finishes it at once and delivers the notification inside the wait.
class PackageOperation : public std::enable_shared_from_this<PackageOperation> {
public:
    enum class Status { None, Succeeded, Failed };
    using Subscriber = std::function<void(PackageOperation&)>;
    /// Reads the result now; throws when it cannot.
    using Reader = std::function<std::shared_ptr<const void>()>;

    PackageOperation(std::type_index type, Reader readNow);

    /// A load of content at `address` as `type`, started now; null when the address names no content or the type
    /// cannot be read.
    static std::shared_ptr<PackageOperation> StartLoad(const std::string& address, std::type_index type);
    /// A scene load by scene address, single or additive; null when no such scene exists. Its result is a
    /// SceneInstance, valid when the scene loaded.
    static std::shared_ptr<PackageOperation> StartSceneLoad(const std::string& address, bool additive, int priority);
    /// An instantiation of the template at an asset address ("Assets/ABAsset/templates/NAME.json"); null when the
    /// address names no template. Its result is a SceneObject.
    static std::shared_ptr<PackageOperation> StartInstantiate(const std::string& address,
                                                              const InstantiationParameters& parameters);
    /// An unload of the scene that a finished scene load brought; null when that load brought no scene. Its result
    /// is a SceneInstance, valid when the scene was unloaded.
    static std::shared_ptr<PackageOperation> StartSceneUnload(const PackageOperation& load);

    bool IsDone() const { return status_ != Status::None; }
    Status GetStatus() const { return status_; }
    float PercentComplete() const { return IsDone() ? 1.0f : 0.0f; }
    std::type_index Type() const { return type_; }
    const std::shared_ptr<const void>& Result() const { return result_; }

    /// Returns an id for Unsubscribe. A subscriber added when the operation is done is told on a later frame.
    int Subscribe(Subscriber subscriber);
    void Unsubscribe(int id);
    /// Blocks until done; an operation that cannot be read at once (a scene) keeps running.
    void WaitForCompletion();

    /// Ends the operation, once; later calls do nothing.
    void Finish(std::shared_ptr<const void> result);
    /// Gives back what an instantiation made: its tree is destroyed. Other operations hold nothing to give back.
    void ReleaseInstance();

private:
    /// Tells the subscribers present now, each once, over a list taken first so that one added meanwhile waits.
    void Notify();
    void NotifyOne(int id);

    std::type_index type_;
    Reader readNow_;
    Status status_ = Status::None;
    std::shared_ptr<const void> result_;
    std::vector<std::pair<int, Subscriber>> subscribers_;
    int nextId_ = 1;
    bool started_ = false;
};

}  // namespace Qv::RDCenter::AASystem
