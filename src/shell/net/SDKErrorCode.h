#pragma once

#include <cstdint>
#include <map>
#include <string>

/// The platform SDK's account error codes and their texts.
struct SDKErrorCode {
    static const std::map<std::int32_t, std::string>& ErrorCodes();
    /// The code's text, or "未知错误" for a code without one.
    static std::string GetErrorDescription(std::int32_t code);
};
