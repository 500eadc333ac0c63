/*
 * Picks how a failing reply code is told, and shows localised toasts for the shared request road.
 */
#include "shell/net/ServerRoad.h"

#include "content/strings/LocalizationStringManager.h"

namespace Tandu::Game {

namespace {
constexpr float kToastSeconds = 3.0f;
}  // namespace

const ServerOperation::Outcome& ServerOperation::For(std::int32_t code) const {
    // The first match wins. The result refers into this operation, so the operation must outlive
    // it.
    for (const Outcome& outcome : outcomes)
        if (outcome.code == code) return outcome;
    return other;
}

void ToastKey(std::string_view key) {
    ShellServices::Toast(LocalizationStringManager::Instance().GetLanguageByKey(std::string(key)), kToastSeconds);
}

}  // namespace Tandu::Game
