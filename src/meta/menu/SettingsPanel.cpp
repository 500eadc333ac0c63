/*
 * Shows and changes the player's settings: music, sound, vibration and language, along with the
 * privacy page and account deletion. Each switch is a pair of buttons sharing one handler, which
 * flips the state in its owner and then redraws the pair from that owner, so the panel keeps no
 * copy of the switches. The language label instead follows the language change message. Opening
 * and closing both report the switches to analytics.
 */
#include "meta/menu/SettingsPanel.h"
#include "ui/dev/GmPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiRect.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MenuUse.h"
#include "shell/ShellServices.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/modules/SettingModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/sdk/Analytics.h"
#include "storage/UserDataManager.h"
#include "storage/Vlt.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/kit/WarningPanel.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(SettingsPanel)

using Qv::RDCenter::Vista::QvVista;

namespace {

constexpr int kReportOn = 1;
constexpr int kReportOff = 2;
/// The panel reports the vibration switch as off whatever it is.
constexpr int kReportVibration = 2;
constexpr int kFromMenu = 2;

int Report(bool on) {
    return on ? kReportOn : kReportOff;
}

Tandu::Game::SettingModule* Settings() {
    return menu::Module<Tandu::Game::SettingModule>();
}

// A missing settings module reads as off, both in the display and in the reports; SoundOn follows
// the same rule.
bool MusicOn() {
    return Settings() && Settings()->IsMusicOn();
}
bool SoundOn() {
    return Settings() && Settings()->IsSoundOn();
}

/// The on button shows while the switch is on, the off button while it is off; the picture greys when off.
void ShowSwitch(bool on, UIButton* onBtn, UIButton* offBtn, engine::Image* picture, bool greyWhenOff) {
    menu::SetActive(onBtn, on);
    menu::SetActive(offBtn, !on);
    if (picture) picture->grey = !on && greyWhenOff;
}

}  // namespace

// OnViewClose removes listeners from exactly these buttons, so a button given a listener in
// OnViewOpen must be listed here too, or it would collect one more on each opening.
std::vector<UIButton*> SettingsPanel::Buttons() const {
    return {CloseBtn.Get(),      DeleteBtn.Get(),      PrivacyPolicyBtn.Get(), LeftArrowBtn.Get(),
            RightArrowBtn.Get(), VibrationOnBtn.Get(), VibrationOffBtn.Get(),  MusicOnBtn.Get(),
            MusicOffBtn.Get(),   SoundOnBtn.Get(),     SoundOffBtn.Get(),      GMbutton.Get()};
}

void SettingsPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The player race shows its standings afresh after a visit to the settings.
    Kvt::Vlt::SetObject(Tandu::Game::PlayerCompetitionModule::kShownKey,
                        std::vector<Tandu::Game::ShowPlayerCompetitionData>{});
    ReadLanguages();
    // The developer panel is for developers only; players never see its button.
    const bool developer = MenuRoads::Get().developer;
    menu::SetActive(GMbutton.Get(), developer);
    if (GMbutton && developer) GMbutton->AddListener([](UIButton&) { GmPanel::Open(); });
    if (DeleteBtn) DeleteBtn->AddListener([this](UIButton&) { AskDeletion(); });
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::SettingsPanel));
        });
    if (LeftArrowBtn) LeftArrowBtn->AddListener([this](UIButton&) { StepLanguage(-1); });
    if (RightArrowBtn) RightArrowBtn->AddListener([this](UIButton&) { StepLanguage(1); });
    for (UIButton* button : {VibrationOnBtn.Get(), VibrationOffBtn.Get()})
        if (button) button->AddListener([this](UIButton&) { VibrationClick(); });
    for (UIButton* button : {MusicOnBtn.Get(), MusicOffBtn.Get()})
        if (button) button->AddListener([this](UIButton&) { musicClick(); });
    for (UIButton* button : {SoundOnBtn.Get(), SoundOffBtn.Get()})
        if (button) button->AddListener([this](UIButton&) { soundsClick(); });
    // The privacy page is a setting of the deployment; without it there is nowhere to go.
    const std::string& privacy = MenuRoads::Get().privacyUrl;
    menu::SetActive(PrivacyPolicyBtn.Get(), !privacy.empty());
    // The deletion button stands alone in the middle when the privacy button is hidden.
    if (auto* rect = DeleteBtn ? DeleteBtn->GetNode().Find<engine::UiRect>() : nullptr) {
        if (!deleteHome_) deleteHome_ = rect->anchoredPosition;
        rect->anchoredPosition = privacy.empty() ? glm::vec2(0, deleteHome_->y) : *deleteHome_;
    }
    // The address is captured by value, so the listener does not depend on the local reference.
    // The road that opens it is looked up at the click and may be unset.
    if (PrivacyPolicyBtn && !privacy.empty())
        PrivacyPolicyBtn->AddListener([privacy](UIButton&) {
            if (const auto& open = MenuRoads::Get().openUrl) open(privacy);
        });
    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::MN_ChangeLanguage, [this] { ShowLanguage(); });
    musicRefresh();
    soundRefresh();
    vibrationRefresh();
    ShowLanguage();
    Analytics::Inst().Report_setting_page_view(kFromMenu, Report(MusicOn()), Report(SoundOn()), kReportVibration);
    if (RoleIdTmp) RoleIdTmp->text = "UID:" + MemberApiCnt::Inst().GetUserRoleId();
}

void SettingsPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : Buttons())
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
    // The values are read again here, so this report carries the switches as the player leaves
    // them, while the one on opening carries them as found.
    Analytics::Inst().Report_setting_confirm(Report(MusicOn()), Report(SoundOn()), kReportVibration);
}

// Copies the current index and the language pairs from the localisation manager. With no list the
// index becomes -1 and the list empty, which blanks the label and makes the arrows do nothing.
void SettingsPanel::ReadLanguages() {
    const auto list = LocalizationStringManager::Instance().GetLanguageList();
    if (!list) {
        languageList.clear();
        curLanguageIndex = -1;
        return;
    }
    curLanguageIndex = list->first;
    languageList = *list->second;
}

void SettingsPanel::ShowLanguage() {
    // The list is read again because this also runs on a language change, when the stored index
    // may be out of date.
    ReadLanguages();
    if (!LanguageTmp) return;
    LanguageTmp->key.clear();
    const bool known = curLanguageIndex >= 0 && curLanguageIndex < static_cast<int>(languageList.size());
    LanguageTmp->text = known ? languageList[static_cast<std::size_t>(curLanguageIndex)].second : std::string();
}

void SettingsPanel::StepLanguage(int step) {
    menu::PlayButtonSound();
    if (languageList.empty()) return;
    const int count = static_cast<int>(languageList.size());
    // Adding the count before the second remainder keeps the index from going negative, as the
    // remainder of a negative number is negative in C++. With 5 languages, stepping back from 0
    // gives -1, then 4; stepping on from 4 gives 0.
    curLanguageIndex = ((curLanguageIndex + step) % count + count) % count;
    // The first half of the pair is what selects a language, the second what ShowLanguage
    // displays. The label is not redrawn here; that happens when the change message arrives.
    LocalizationStringManager::Instance().SetLanguage(languageList[static_cast<std::size_t>(curLanguageIndex)].first);
}

void SettingsPanel::musicRefresh() {
    ShowSwitch(MusicOn(), MusicOnBtn.Get(), MusicOffBtn.Get(), MusicImage.Get(), GrayMaterial);
}

void SettingsPanel::soundRefresh() {
    ShowSwitch(SoundOn(), SoundOnBtn.Get(), SoundOffBtn.Get(), SoundImage.Get(), GrayMaterial);
}

void SettingsPanel::vibrationRefresh() {
    // Shown from the device's switch; a device without it shows vibration on, as a phone starts.
    const auto& on = MenuRoads::Get().vibrationOn;
    // The test for an unset function comes first, so the short circuit avoids calling an empty
    // std::function.
    ShowSwitch(!on || on(), VibrationOnBtn.Get(), VibrationOffBtn.Get(), VibrationImage.Get(), GrayMaterial);
}

// Serves both the on and the off button: only one of them shows at a time, so a click always means
// flipping the state.
void SettingsPanel::musicClick() {
    menu::PlayButtonSound();
    if (auto* settings = Settings()) settings->RefreshMusicState();
    musicRefresh();
}

void SettingsPanel::soundsClick() {
    // The switch flips first, so that switching sound on is heard at once.
    if (auto* settings = Settings()) settings->RefreshSoundState();
    menu::PlayButtonSound();
    soundRefresh();
}

void SettingsPanel::VibrationClick() {
    menu::PlayButtonSound();
    if (const auto& flip = MenuRoads::Get().flipVibration) flip();
    vibrationRefresh();
}

// Puts a confirmation in front of the deletion: the texts and the two callbacks go to the warning
// panel under "WarningData", and nothing is deleted until the first callback runs. The second one
// only reports that the player declined.
void SettingsPanel::AskDeletion() {
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::WarningPanel));
    if (!window) return;
    window->GetUserData("WarningData", true)->userObject = warningData(
        "Setting_Delete_My_Account", "Warning_Desc", "Confirm", "Cancel",
        [] {
            // The module is looked up when the player confirms, not when the question opens, so
            // the pointer cannot be stale by then.
            auto* role = menu::Module<Tandu::Game::RoleModule>();
            if (!role) return menu::ToastKey("operation_Fail");
            role->DeleteRole()
                .Then([] {
                    Analytics::Inst().Report_delete_account(true);
                    menu::ToastKey("operation_Sucecess");
                    // Local data is wiped only after the role's deletion has succeeded; a failure
                    // goes to the handler below and leaves it in place. Quitting comes last, so
                    // the wipe is done before the application is asked to end.
                    Kvt::Vlt::DeleteAll();
                    // The next start is a first start, of a new player.
                    if (const auto& quit = Tandu::Game::ShellServices::Get().quitApplication) quit();
                })
                .Catch([](const std::string& message) {
                    engine::LogWarning("account deletion: {}", message);
                    menu::ToastKey("operation_Fail");
                });
        },
        [] { Analytics::Inst().Report_delete_account(false); });
}
