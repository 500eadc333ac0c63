/*
 * Clears and copies the values of a user data record, so that one returned to its pool holds no
 * old values or callbacks, though its key remains.
 */
#include "ui/vista/UIWindowUserData.h"

namespace Qv::RDCenter::Vista {

void UIWindowUserData::ResetValues() {
    CopyValues(nullptr);
    OnShowed = nullptr;
}

void UIWindowUserData::CopyValues(const UIWindowUserData* other) {
    if (!other) {
        // A default record supplies the empty values, so clearing and copying share one list of
        // assignments.
        static const UIWindowUserData kEmpty;
        other = &kEmpty;
        OnShowed = nullptr;
    }
    userID = other->userID;
    userValue = other->userValue;
    userNumber = other->userNumber;
    userLong = other->userLong;
    userFloat = other->userFloat;
    userString = other->userString;
    userObject = other->userObject;
    userEngineObj = other->userEngineObj;
    userDelegate = other->userDelegate;
}

void UIWindowUserData::onReleaseToPool(IObjectPool* /*pool*/) {
    ResetValues();
}

}  // namespace Qv::RDCenter::Vista
