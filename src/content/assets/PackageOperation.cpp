/*
 * Carries a load from an address to a finished, shared result. The Start functions return null
 * when nothing can start; otherwise they return an operation that its pending work holds only
 * weakly, so a caller that drops it hears nothing more. The routes to an end meet in Finish, which
 * stores the result, then the status, then tells the subscribers. Content loads and instantiations
 * can also be finished early by WaitForCompletion through readNow_, while scene operations have no
 * reader and wait for the scene manager's callback.
 */
#include "content/assets/PackageOperation.h"

#include <algorithm>
#include <map>

#include "content/assets/ContentAddress.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace Qv::RDCenter::AASystem {
namespace {

using Bytes = engine::AssetLoader::Bytes;
using Convert = std::shared_ptr<const void> (*)(const Bytes&);

std::shared_ptr<const void> ToText(const Bytes& bytes) {
    return std::make_shared<const TextAsset>(TextAsset{std::string(bytes->begin(), bytes->end())});
}

// A parse exception passes through to the caller; the later read in StartLoad and
// WaitForCompletion both turn it into a failed load.
std::shared_ptr<const void> ToJson(const Bytes& bytes) {
    return std::make_shared<const engine::Json>(engine::Json::Parse(std::string(bytes->begin(), bytes->end())));
}

/// How content bytes become an asset of each type the system can load.
const std::map<std::type_index, Convert>& Converters() {
    // StartLoad refuses a type that has no entry here. A converter must return an object of
    // exactly its key's type, because LoaderData<T> casts the untyped result to T without a check.
    static const std::map<std::type_index, Convert> converters = {
        {typeid(TextAsset), &ToText},
        {typeid(engine::Json), &ToJson},
    };
    return converters;
}

constexpr std::string_view kTemplateFolder = "templates/";

/// The template name of a content path such as "templates/ui/Main.json"; none for anything else.
std::optional<std::string> TemplateNameOf(const std::string& path) {
    if (!path.starts_with(kTemplateFolder) || !path.ends_with(ContentAddress::kTemplateExtension)) return std::nullopt;
    // For "templates/ui/Main.json" the folder's 10 characters go first, leaving "ui/Main.json",
    // and cutting the extension gives "ui/Main". A path of just folder and extension leaves an
    // empty name and is refused below.
    std::string name = path.substr(kTemplateFolder.size());
    name.resize(name.size() - ContentAddress::kTemplateExtension.size());
    if (name.empty()) return std::nullopt;
    return name;
}

/// Builds the tree now; null when the template cannot be built or the parent it was meant for has gone.
std::shared_ptr<const void> Instantiate(const std::string& name, const InstantiationParameters& parameters,
                                        bool hadParent) {
    // A handle whose node is gone tests false, just like one that was never set. The flag taken at
    // the start tells the two apart, so a tree meant for a lost parent is not built at the scene
    // root instead.
    if (hadParent && !parameters.parent) return nullptr;
    engine::TemplateLibrary library(engine::ContentFolder());
    SceneObject made;
    try {
        made = library.Instantiate(
            name, parameters.instantiateInWorldSpace ? engine::Handle<engine::Node>() : parameters.parent);
    } catch (const std::exception&) {
        return nullptr;  // A template that does not build is a failed instantiation.
    }
    // For a world pose the tree is first built without a parent and attached afterwards; passing
    // the parent to the library would make the template's pose relative to it.
    if (parameters.instantiateInWorldSpace && parameters.parent) made->SetParent(parameters.parent, true);
    return std::make_shared<const SceneObject>(made);
}

/// Reads the content on a later frame, as every load completes; a load that was waited for or given back meanwhile
/// reads nothing more. Content that cannot be read is a fault and a failed load.
template <class OnBytes>
void ReadLater(std::string path, std::weak_ptr<PackageOperation> weak, OnBytes onBytes) {
    engine::PostToMainThread([path = std::move(path), weak = std::move(weak), onBytes = std::move(onBytes)]() mutable {
        // The lock also keeps the operation alive for the rest of the job, even if a subscriber
        // drops the last outside reference during Finish.
        const auto live = weak.lock();
        if (!live || live->IsDone()) return;
        Bytes bytes;
        try {
            bytes = engine::AssetLoader::LoadBytesNow(path);
        } catch (const std::exception& error) {
            engine::ReportFault("assets", error.what());
            live->Finish(nullptr);
            return;
        }
        onBytes(*live, bytes);
    });
}

}  // namespace

PackageOperation::PackageOperation(std::type_index type, Reader readNow) : type_(type), readNow_(std::move(readNow)) {}

std::shared_ptr<PackageOperation> PackageOperation::StartLoad(const std::string& address, std::type_index type) {
    const std::optional<std::string> path = ContentAddress::ContentPathOf(address);
    const auto converter = Converters().find(type);
    if (!path || converter == Converters().end()) return nullptr;
    const Convert convert = converter->second;
    // The same content has two ways in: this reader serves a synchronous wait, and the posted job
    // below serves the normal case. Whichever comes first finishes the operation, and the job
    // gives up when it finds it done.
    auto operation = std::make_shared<PackageOperation>(
        type, [convert, content = *path] { return convert(engine::AssetLoader::LoadBytesNow(content)); });
    ReadLater(*path, operation, [convert](PackageOperation& live, const Bytes& bytes) {
        std::shared_ptr<const void> result;
        try {
            result = convert(bytes);
        } catch (const std::exception&) {
            result = nullptr;  // Content that is no asset of the type is a failed load.
        }
        // Outside the try block, so that an exception thrown by a subscriber is not mistaken for
        // unreadable content.
        live.Finish(std::move(result));
    });
    return operation;
}

std::shared_ptr<PackageOperation> PackageOperation::StartSceneLoad(const std::string& address, bool additive,
                                                                   int priority) {
    const std::optional<std::string> name = ContentAddress::SceneNameOf(address);
    if (!name || !engine::World::Exists()) return nullptr;
    // With an empty reader, WaitForCompletion returns at once and leaves the scene load running.
    auto operation = std::make_shared<PackageOperation>(typeid(SceneInstance), Reader{});
    bool refused = false;
    std::weak_ptr<PackageOperation> weak = operation;
    // The callback may write to the local variable `refused` only while this function is still on
    // the stack. The started_ test ensures that: it is false during the Load call and true once
    // the operation is handed out, so a later failure goes to Finish with `valid` false instead.
    engine::World::Current().Scenes().Load(
        *name, additive ? engine::LoadMode::Additive : engine::LoadMode::Single,
        [weak, &refused, sceneName = *name](bool ok, const std::string&) {
            const auto live = weak.lock();
            if (!live) return;
            // A scene that does not exist is refused inside the call; the load then never started.
            if (!ok && !live->started_) {
                refused = true;
                return;
            }
            live->Finish(std::make_shared<const SceneInstance>(SceneInstance{sceneName, ok}));
        },
        priority);
    if (refused) return nullptr;
    // Set only after Load has returned, since an earlier value would hide a refusal made inside
    // the call. A scene that loaded inside the call is already done here, and Subscribe then tells
    // its subscribers on a later frame.
    operation->started_ = true;
    return operation;
}

std::shared_ptr<PackageOperation> PackageOperation::StartInstantiate(const std::string& address,
                                                                     const InstantiationParameters& parameters) {
    const std::optional<std::string> path = ContentAddress::ContentPathOf(address);
    const std::optional<std::string> name = path ? TemplateNameOf(*path) : std::nullopt;
    if (!name || !engine::World::Exists()) return nullptr;
    // Recorded now because the parent may be destroyed before the tree is built.
    const bool hadParent = static_cast<bool>(parameters.parent);
    auto operation = std::make_shared<PackageOperation>(typeid(SceneObject), [name = *name, parameters, hadParent] {
        return Instantiate(name, parameters, hadParent);
    });
    // The template is read first, so that the tree is built on a later frame as any load completes.
    ReadLater(*path, operation, [name = *name, parameters, hadParent](PackageOperation& live, const Bytes&) {
        live.Finish(Instantiate(name, parameters, hadParent));
    });
    return operation;
}

std::shared_ptr<PackageOperation> PackageOperation::StartSceneUnload(const PackageOperation& load) {
    // The result is untyped, so the type is checked before the cast. A load that is unfinished or
    // failed without a result gives null here and is refused below.
    const auto* loaded =
        load.type_ == typeid(SceneInstance) ? static_cast<const SceneInstance*>(load.result_.get()) : nullptr;
    if (!loaded || !loaded->valid || !engine::World::Exists()) return nullptr;
    auto operation = std::make_shared<PackageOperation>(typeid(SceneInstance), Reader{});
    std::weak_ptr<PackageOperation> weak = operation;
    // The scene name is copied into the callback, so the load's operation need not outlive this
    // call.
    engine::World::Current().Scenes().Unload(
        loaded->sceneName, [weak, sceneName = loaded->sceneName](bool ok, const std::string&) {
            if (const auto live = weak.lock())
                live->Finish(std::make_shared<const SceneInstance>(SceneInstance{sceneName, ok}));
        });
    operation->started_ = true;
    return operation;
}

void PackageOperation::ReleaseInstance() {
    // The type check guards the cast below, and a missing result means that nothing was built.
    if (type_ != typeid(SceneObject) || !result_) return;
    const SceneObject& made = *static_cast<const SceneObject*>(result_.get());
    if (made) engine::Destroy(engine::Handle<engine::Object>(made.Get()));
}

int PackageOperation::Subscribe(Subscriber subscriber) {
    const int id = nextId_++;
    // Stored even when the operation is done, because NotifyOne looks the subscriber up by id; an
    // Unsubscribe before that frame therefore cancels the notification.
    subscribers_.emplace_back(id, std::move(subscriber));
    if (IsDone()) {
        // A subscriber of a finished operation hears of it on a later frame, never inside this call.
        engine::PostToMainThread([weak = weak_from_this(), id] {
            if (const auto live = weak.lock()) live->NotifyOne(id);
        });
    }
    return id;
}

void PackageOperation::Unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
}

void PackageOperation::WaitForCompletion() {
    if (IsDone() || !readNow_) return;
    std::shared_ptr<const void> result;
    try {
        // The subscribers run inside this call, through Finish. Unlike the later read, a failure
        // here reports no fault and shows only as a Failed status.
        result = readNow_();
    } catch (const std::exception&) {
        result = nullptr;
    }
    Finish(std::move(result));
}

void PackageOperation::Finish(std::shared_ptr<const void> result) {
    if (IsDone()) return;
    result_ = std::move(result);
    const auto* scene = type_ == typeid(SceneInstance) ? static_cast<const SceneInstance*>(result_.get()) : nullptr;
    const auto* made = type_ == typeid(SceneObject) ? static_cast<const SceneObject*>(result_.get()) : nullptr;
    // A result alone is not success: a SceneInstance with `valid` false or a SceneObject whose
    // handle tests false gives Failed, though Result() still returns it. The status is set before
    // Notify, so subscribers see the operation as done.
    status_ = result_ && (!scene || scene->valid) && (type_ != typeid(SceneObject) || *made) ? Status::Succeeded
                                                                                             : Status::Failed;
    Notify();
}

void PackageOperation::Notify() {
    // Moving the list out lets a subscriber call Subscribe without disturbing the loop; the
    // newcomer finds the operation done and gets its own later notification.
    auto taken = std::move(subscribers_);
    subscribers_.clear();
    // A subscriber may drop the last reference, as a record does when it is released, and this one
    // keeps the object alive until the loop ends. It requires the operation to be owned by a
    // shared_ptr.
    const auto keepAlive = shared_from_this();
    for (auto& [id, subscriber] : taken) subscriber(*this);
}

void PackageOperation::NotifyOne(int id) {
    const auto found =
        std::find_if(subscribers_.begin(), subscribers_.end(), [id](const auto& entry) { return entry.first == id; });
    if (found == subscribers_.end()) return;
    // Moved out and erased before the call, so that it runs once and may change the subscriber
    // list itself.
    Subscriber subscriber = std::move(found->second);
    subscribers_.erase(found);
    const auto keepAlive = shared_from_this();
    subscriber(*this);
}

}  // namespace Qv::RDCenter::AASystem
