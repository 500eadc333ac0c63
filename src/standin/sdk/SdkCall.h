#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fields/Json.h"

// Readers of the bridge's request messages, shared by the stand-in SDK's functions.
namespace standin {

inline std::string Member(const engine::Json& object, std::string_view key) {
    const engine::Json* found = object.IsObject() ? object.Find(key) : nullptr;
    return found && found->IsText() ? found->AsText() : std::string();
}

inline std::int64_t Number(const engine::Json& object, std::string_view key) {
    const engine::Json* found = object.IsObject() ? object.Find(key) : nullptr;
    return found && found->IsNumber() ? found->AsInteger() : 0;
}

/// The request's parameter text as an object; an empty or missing parameter is an empty object.
inline engine::Json Parameters(const engine::Json& call) {
    const engine::Json* request = call.Find("request");
    const std::string text = request ? Member(*request, "param") : std::string();
    if (text.empty()) return engine::Json::Object();
    try {
        engine::Json parsed = engine::Json::Parse(text);
        return parsed.IsObject() ? parsed : engine::Json::Object();
    } catch (const std::exception&) {
        return engine::Json::Object();
    }
}

inline std::int64_t RequestId(const engine::Json& call) {
    const engine::Json* request = call.Find("request");
    return request ? Number(*request, "reqId") : 0;
}

}  // namespace standin
