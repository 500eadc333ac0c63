/*
 * Helpers that tolerate missing nodes, modules and components, so callers pass their handles
 * unchecked. A tap goes from the button through a liveness test and the button sound to the
 * caller's action.
 */
#include "meta/castle/CastleCommon.h"

#include <fmt/format.h>

#include "content/audio/AudioManager.h"
#include "engine/ui/UiRect.h"
#include "shell/Game.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/LevelModule.h"
#include "ui/widgets/UIButton.h"

namespace castle {

void OnTap(const engine::Handle<engine::Node>& button, const engine::Behaviour& owner, std::function<void()> action) {
    UIButton* pressed = button ? button->Find<UIButton>() : nullptr;
    if (!pressed) return;
    // The handle is tested at each tap, so an action that captured its owner's `this` is never run
    // after the owner is gone.
    pressed->AddListener([alive = engine::Handle<engine::Object>(&owner), action = std::move(action)](UIButton&) {
        if (!alive) return;
        Play(BTN);
        action();
    });
}

void Play(AudioEnum sound) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

Tandu::Game::CastleModule* Castle() {
    return Tandu::Game::Game::Inst().GetModule<Tandu::Game::CastleModule>();
}

int CurLevel() {
    auto* levels = Tandu::Game::Game::Inst().GetModule<Tandu::Game::LevelModule>();
    return levels ? levels->GetLevelData().CurLevel : 0;
}

std::string Hms(long long seconds) {
    // The whole hours of the span, which may run past a day.
    const long long TotalHours = seconds / 3600;
    // 90061 seconds gives 25 hours, 1 minute and 1 second: "25:01:01".
    const long long minutes = (seconds - TotalHours * 3600) / 60;
    const long long rest = seconds - TotalHours * 3600 - minutes * 60;
    return fmt::format("{:02}:{:02}:{:02}", TotalHours, minutes, rest);
}

}  // namespace castle

namespace castle {

void PlaceLocal(engine::Node& node, glm::vec3 local) {
    // The offset must be taken before SetLocalPosition, or it would be zero and the rectangle
    // would stay behind.
    if (auto* rect = node.Find<engine::UiRect>()) {
        const glm::vec3 now = node.LocalPosition();
        rect->anchoredPosition += glm::vec2(local.x - now.x, local.y - now.y);
    }
    node.SetLocalPosition(local);
}

void TurnHand(const engine::Handle<engine::Node>& hand, float& z, float degrees) {
    z -= degrees;
    // The caller keeps the angle, which advances even without a hand: -354 less 6 reaches -360 and
    // becomes 0.
    if (z <= -360) z += 360;
    if (hand) hand->SetLocalEuler({0, 0, z});
}

}  // namespace castle
