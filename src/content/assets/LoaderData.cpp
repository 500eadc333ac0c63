/*
 * Holds the part of a load record that does not depend on the asset type: its identity, the
 * once-only completion flag and the untyped callback, while LoaderData<T> supplies result and
 * cleanup through doOnComplete and doReleaseData.
 */
#include "content/assets/LoaderData.h"

#include "content/assets/AAS.h"

namespace Qv::RDCenter::AASystem {

// Lets the templates in LoaderData.h reach AAS without including its header.
void RequestDelayComplete(int handle) {
    AAS::AddDelayCompleteHandle(handle);
}

void LoaderDataBase::SetCallbackTypeless(TypelessCallback callback) {
    _callback_typeless_completed = std::move(callback);
    if (_callback_typeless_completed && _onCompleted) AAS::AddDelayCompleteHandle(_handle);
}

void LoaderDataBase::InitData(int handle, std::string path, std::type_index type, bool isInstance) {
    _handle = handle;
    _path = std::move(path);
    _type = type;
    _bInstance = isInstance;
}

void LoaderDataBase::OnComplete() {
    if (_onCompleted) {
        AAS::LogInfo(fmt::format("Multiple Call On Complete: {}", _handle));
        return;
    }
    // Set before delivery, so that a completion arriving from inside a callback is refused by the
    // check above.
    _onCompleted = true;
    doOnComplete();
}

void LoaderDataBase::ReleaseData() {
    if (!_path) return;
    // Must run while _bInstance still holds its value: LoaderData<T> asks isInstance() there to
    // decide whether the instantiated tree is destroyed. The path goes later and marks the record
    // idle, so a second release returns at the top.
    doReleaseData();
    _callback_typeless_completed = nullptr;
    _onCompleted = false;
    _path.reset();
    _bInstance = false;
    _internalID = 0;
}

void LoaderDataBase::CallTypeless(const std::shared_ptr<const void>& result) {
    if (_callback_typeless_completed) _callback_typeless_completed(_handle, result);
}

}  // namespace Qv::RDCenter::AASystem
