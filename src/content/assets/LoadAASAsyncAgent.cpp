/*
 * Wraps asset system loads as pooled operations and starts them for a type known only at run time.
 * The agent picks the registered instance of the generic load by type and passes it the path. An
 * operation keeps the handle and asks the load's record for progress, state and result. When the
 * load ends, the record's callback passes through onInternalOpCompleted to fireCompleted, which
 * tells the handlers. Release hands the handle back and clears the operation for its next use.
 */
#include "content/assets/LoadAASAsyncAgent.h"

#include <filesystem>

#include "content/assets/AssetLoaderUtil.h"
#include "content/assets/ContentAddress.h"
#include "engine/fields/Json.h"
#include "framework/base/GenericMethods.h"
#include "framework/base/TypeName.h"

using Qv::RDCenter::AssetObject;
using Qv::RDCenter::IAsyncOperation;
using Qv::RDCenter::AASystem::AAS;
using Qv::RDCenter::AASystem::ContentAddress;
using Qv::RDCenter::AASystem::LoaderDataBase;
using Qv::RDCenter::AASystem::TextAsset;

// The record is looked up for each query instead of being stored, so callers must expect null, as
// after a release.
Qv::RDCenter::AASystem::LoaderDataBase* AASAsyncOperation::Record() const {
    return m_OperationHandle == AAS::InvalidHandle ? nullptr : AAS::GetLoaderDataBase(m_OperationHandle);
}

void AASAsyncOperation::Init(int operationHandle) {
    LoaderDataBase* record = AAS::GetLoaderDataBase(operationHandle);
    if (!record) {
        AAS::LogError(fmt::format("Invalid AAS LoadData with handle:{}", operationHandle));
        // Makes IsDone true, so that code waiting for the end does not wait forever; the result
        // stays null and IsValid false.
        m_NeverStarted = true;
        return;
    }
    m_Path = record->path().value_or("");
    m_Type = record->type();
    m_OperationHandle = operationHandle;
    // Registered after the path and handle are stored, because onInternalOpCompleted checks both
    // and would drop a call that came before them.
    record->SetCallbackTypeless([this, operationHandle](int handle, std::shared_ptr<const void>) {
        if (handle == operationHandle) onInternalOpCompleted(handle);
    });
}

AssetObject AASAsyncOperation::GetResultAsObject() const {
    const LoaderDataBase* record = Record();
    if (!record || !IsDone()) return {};
    std::shared_ptr<const void> result = record->GetResultObject();
    if (!result) return {};
    return {std::move(result), record->type()};
}

// Uses the type saved by Init, so it needs no record after the wait. An invalid handle answers
// null without waiting.
AssetObject AASAsyncOperation::WaitResult() {
    if (m_OperationHandle == AAS::InvalidHandle) return {};
    std::shared_ptr<const void> result = AAS::WaitLoadedResultSync(m_OperationHandle);
    if (!result) return {};
    return {std::move(result), m_Type};
}

float AASAsyncOperation::Progress() const {
    const LoaderDataBase* record = Record();
    return record ? record->GetLoadProgress() : 0.0f;
}

bool AASAsyncOperation::IsDone() const {
    if (m_NeverStarted) return true;
    const LoaderDataBase* record = Record();
    return record && record->IsLoadDone();
}

bool AASAsyncOperation::IsValid() const {
    const LoaderDataBase* record = Record();
    return record && record->IsLoadValid();
}

IAsyncOperation::HandlerId AASAsyncOperation::AddCompleted(Handler handler) {
    const HandlerId id = m_Complete.Add(std::move(handler));
    // A handler added after the load has ended cannot count on another call from the record, so
    // the completion is scheduled for it here.
    if (IsDone()) m_Complete.delayCallComplete([this] { fireCompleted(); });
    return id;
}

engine::Promise<AssetObject> AASAsyncOperation::AsyncTask() {
    // Both arguments are evaluated now: a pending load passes false and a null asset.
    return m_Complete.Task(IsDone(), GetResultAsObject());
}

void AASAsyncOperation::onInternalOpCompleted(int handle) {
    // A released operation, or one that now serves another load, ignores the call.
    if (m_Path.empty() || handle != m_OperationHandle) return;
    if (!Record()) {
        AAS::LogError(fmt::format("Invalid AAS LoadData with Path:{}, Type:{}", m_Path, m_Type.name()));
        return;
    }
    fireCompleted();
}

void AASAsyncOperation::fireCompleted() {
    m_Complete.Fire(*this, GetResultAsObject());
}

void AASAsyncOperation::Release() {
    // Handlers go first: until the handle and path are cleared below, a completion set off by
    // ReleaseHandle would still pass the checks in onInternalOpCompleted.
    m_Complete.Clear();
    AAS::ReleaseHandle(m_OperationHandle);
    m_OperationHandle = AAS::InvalidHandle;
    m_NeverStarted = false;
    m_Path.clear();
    m_Type = typeid(void);
    UserData.reset();
    AsyncAgent = nullptr;
}

void AASAsyncOperation::onReleaseToPool(Qv::RDCenter::IObjectPool*) {
    Release();
}

namespace {

/// The loadable types, each as an instance of the generic load, so that a type known only at run time reaches it.
const bool kLoadsDeclared = [] {
    using Qv::RDCenter::GenericMethods;
    // The method name must match the one given to MethodCache, and each further loadable type
    // needs an entry of its own here.
    GenericMethods::Add<LoadAASAsyncAgent, TextAsset>("LoadAssetAsync",
                                                      &LoadAASAsyncAgent::LoadAssetAsyncOf<TextAsset>);
    GenericMethods::Add<LoadAASAsyncAgent, engine::Json>("LoadAssetAsync",
                                                         &LoadAASAsyncAgent::LoadAssetAsyncOf<engine::Json>);
    return true;
}();

}  // namespace

Qv::RDCenter::GenericMethodCache1& LoadAASAsyncAgent::MethodCache() {
    static Qv::RDCenter::GenericMethodCache1 cache(typeid(LoadAASAsyncAgent), "LoadAssetAsync");
    return cache;
}

void LoadAASAsyncAgent::ClearMethodInfoCache() {
    MethodCache().ClearCache();
}

// "ui/panel" becomes "Assets/ABAsset/ui/panel.json", while "ui/icon.png" keeps its extension. A
// dot in the last part counts as an extension, so "panel.v2" gets no ".json".
std::string LoadAASAsyncAgent::AddressOf(const std::string& path) {
    const bool hasExtension = std::filesystem::path(path).has_extension();
    return AssetLoaderUtil::ParsePath(hasExtension ? path : path + std::string(ContentAddress::kTemplateExtension),
                                      false);
}

IAsyncOperation* LoadAASAsyncAgent::LoadAssetAsync(const std::string& path, std::type_index type) {
    (void)kLoadsDeclared;
    const std::any op = MethodCache().InvokeMethod(this, type, std::any(path));
    // The pointer form of any_cast gives null instead of throwing when the value is empty or of
    // another type. The match is exact: an instance returning a derived pointer would end in the
    // null below.
    if (const auto* started = std::any_cast<IAsyncOperation*>(&op)) return *started;
    return nullptr;
}

// Only operations of this agent's own class go back to its pool; another kind is logged and left
// untouched.
void LoadAASAsyncAgent::ReleaseOperation(IAsyncOperation* op) {
    if (!op) return;
    if (auto* own = dynamic_cast<AASAsyncOperation*>(op)) {
        AASAsyncOperation::OperationPool().ReleaseObject(own);
        return;
    }
    // Through a reference to the interface, typeid yields the object's actual class, which is what
    // the message should name.
    const IAsyncOperation& other = *op;
    AAS::LogError(fmt::format("Release a Wrong Type:{} Operation:{}", Qv::RDCenter::ShortTypeName(typeid(other)),
                              op->AssetPath()));
}
