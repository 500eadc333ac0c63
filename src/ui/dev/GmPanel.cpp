/*
 * Lets a developer type numbers into a panel and keeps them as members for level code to read. A
 * level button parses its field, stores the number, asks the scene module to jump and closes the
 * panel; the shake button stores its factor, shows a tip and leaves the panel open. A field that
 * does not parse ends the handler with nothing changed.
 */
#include "ui/dev/GmPanel.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/assets/StringTable.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/debug/DeveloperMode.h"
#include "ui/kit/SimpleTip.h"
#include "ui/vista/QvVista.h"
// The panel reaches into the game's scenes; only this file knows the shell.
#include "shell/Game.h"
#include "shell/modules/SceneModule.h"

ENGINE_COMPONENT(GmPanel)
ENGINE_COMPONENT(GmPanelOpener)

namespace {

constexpr const char* kPanelKey = "GmPanel";
constexpr const char* kShakeSet = "Dev_ShakeSet";

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// The whole number in the field; none for anything else, which then changes nothing.
template <class Number>
std::optional<Number> Parse(const engine::TextEntry* field) {
    if (!field) return std::nullopt;
    const std::string_view text = Trimmed(field->text);
    Number value{};
    // from_chars skips no leading blanks, hence the trimming, and stops without an error at the
    // first foreign character after a number, hence the test of the end: " 12 " gives 12, "12a"
    // gives none. A number too large for the type gives none too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Tandu::Game::SceneModule* Scenes() {
    return Tandu::Game::Game::Instance().GetModule<Tandu::Game::SceneModule>();
}

}  // namespace

bool GmPanel::Open() {
    if (!Qv::RDCenter::DeveloperMode::enabled) return false;
    return Qv::RDCenter::Vista::QvVista::GetOrOpenPanelUIWindow(kPanelKey) != nullptr;
}

void GmPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // A later panel does not take over while the first one lives, so its numbers do not reach
    // readers of Inst.
    if (!Inst) Inst = engine::Handle<GmPanel>(this);
    isGm = true;
    if (btn_close)
        btn_close->AddListener([](UIButton&) { Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(kPanelKey); });
    if (btn_level) btn_level->AddListener([this](UIButton&) { OnLevel(); });
    if (btn_leveldae) btn_leveldae->AddListener([this](UIButton&) { OnGooseLevel(); });
    if (btn_daeShake) btn_daeShake->AddListener([this](UIButton&) { OnShake(); });
}

void GmPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Handlers added at every opening must go at every closing, or each press would act several times.
    for (auto* button : {&btn_close, &btn_level, &btn_leveldae, &btn_daeShake})
        if (*button) (*button)->RemoveAllListeners();
}

void GmPanel::OnLevel() {
    const auto level = Parse<int>(input_level.Get());
    if (!level) return;
    // Stored before the jump, so that code run by it already finds the new number. Without a scene
    // module the number stays and the panel is still closed.
    levelIndex = *level;
    if (Tandu::Game::SceneModule* scenes = Scenes()) scenes->Jump2Castle();
    Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(kPanelKey);
}

void GmPanel::OnGooseLevel() {
    const auto level = Parse<int>(input_leveldae.Get());
    if (!level) return;
    // Typing 7 makes ForcedGooseLevel answer 7; typing -1 brings back the unforced state, in which
    // it answers 1.
    DaeLevelIndex = *level;
    if (Tandu::Game::SceneModule* scenes = Scenes()) scenes->Jump2Castle_daE();
    Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(kPanelKey);
}

void GmPanel::OnShake() {
    const auto factor = Parse<float>(input_leveldae_shake.Get());
    if (!factor) return;
    daeShakeProb = *factor;
    SimpleTip::ShowTip(engine::StringTable::Get().Text(kShakeSet), 3.0f);
}
