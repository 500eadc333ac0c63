#pragma once

#include <cstdint>
#include <string>

#include "engine/fields/Fields.h"

/// The platform SDK's login answer, by the JSON keys it arrives with.
struct SdkLoginInfo {
    std::string userId;
    std::string unifiedToken;
    std::string extension;
    ENGINE_FIELDS(userId, unifiedToken, extension)
};

/// The platform SDK's registration answer.
struct SdkRegistInfo {
    std::string userId;
    std::string unifiedToken;
    std::string extension;
    ENGINE_FIELDS(userId, unifiedToken, extension)
};

/// The platform SDK's real-name answer; kept in the typed store as an object.
struct SdkAdultInfo {
    std::int32_t realNameAuthStatus = 0;
    std::int32_t openRealNameAuth = 0;
    std::int32_t age = 0;
    ENGINE_FIELDS(realNameAuthStatus, openRealNameAuth, age)
};
