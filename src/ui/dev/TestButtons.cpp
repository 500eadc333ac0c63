/*
 * Wires buttons of developer scenes to shortcuts: winning the running level, entering the castle
 * scene and making a test purchase. The two win shortcuts look the level controller up when they
 * need it, so outside a level they have no effect. The purchase runs in two steps: the price
 * report goes out first, and the bridge payment is sent only from its success continuation.
 */
#include "ui/dev/TestButtons.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextEntry.h"
#include "level/play/SceneManger.h"
#include "shell/Game.h"
#include "shell/modules/SceneModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/records/Price.h"
#include "shell/sdk/AndroidManager.h"
#include "ui/widgets/UIButton.h"

ENGINE_COMPONENT(victory)
ENGINE_COMPONENT(testShakePhone)
ENGINE_COMPONENT(JumpCastleUI)
ENGINE_COMPONENT(ShoppedItem)

namespace {

/// The running level's controller, or null outside a level.
Tandu::Game::SceneManger* Level() {
    return Tandu::Game::SceneManger::instance.Get();
}

}  // namespace

void victory::Start() {
    auto* button = GetNode().Find<UIButton>();
    if (!button) return;
    button->AddListener([](UIButton&) {
        if (auto* level = Level()) level->GameWin();
    });
}

void testShakePhone::Start() {
    auto* button = GetNode().Find<UIButton>();
    if (!button) button = &GetNode().Add<UIButton>();
    button->AddListener([this](UIButton&) { StartRoutine(WinLater()); });
}

engine::Routine testShakePhone::WinLater() {
    co_await engine::RealSeconds(1);
    // The level is looked up after the wait, not before it, because the player may have left it
    // during that second.
    if (auto* level = Level()) level->DaeWin();
}

void JumpCastleUI::Start() {
    // The first component to start keeps the handle; a later one takes it only once the handle
    // reads as null. Both hide their object.
    if (!instance) instance = engine::Handle<JumpCastleUI>(this);
    GetNode().SetActive(false);
}

void JumpCastleUI::jump() {
    if (input) {
        const std::string_view text = input->text;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The end check demands that the whole text was used: "12" sets index to 12, while "12a"
        // parses as 12 but stops at the a and leaves index alone. A number too large for int comes
        // back as an error and also changes nothing. The scene is entered in either case.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) index = value;
    }
    if (auto* scenes = Tandu::Game::Game::Instance().GetModule<Tandu::Game::SceneModule>()) scenes->Jump2Castle();
}

void ShoppedItem::Start() {
    if (auto* button = GetNode().Find<UIButton>()) button->AddListener([this](UIButton&) { BuyClick(); });
}

void ShoppedItem::BuyClick() {
    // std::to_string writes a float with six decimals, so a cost of 6 reaches the parser as
    // "6.000000". A text it turns down ends the purchase before anything is sent.
    const std::optional<Price> price = Price::FromText(std::to_string(costMoneys));
    if (!price) return;
    // Copied so that the continuation need not reach back into this component, which may be gone
    // when the server answers.
    const float cost = costMoneys;
    MemberApiCnt::Inst()
        .DoPayReport(*price)
        .Then([cost] {
            AndroidManager* bridge = AndroidManager::instance();
            if (!bridge) return;
            bridge->Pay(2, cost, 1, {}, "pdID", "pdN", "pdDc", 10, 22, "xxx", "ccc", "111", "ooo", 99, "111", "xxx",
                        "xxx", 1);
        })
        .Catch([](std::exception_ptr error) {
            try {
                // An exception_ptr can be read only by rethrowing it, and rethrowing a null one is
                // undefined, hence the check. Exceptions not derived from std::exception pass
                // through this handler.
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& rejected) {
                engine::LogWarning("{}", rejected.what());
            }
        });
}
