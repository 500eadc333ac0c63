#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/strings/LocalizationStringManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/modules/Subscriptions.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The settings of the front screens: music, sound and vibration switches, the language, the player's id, the
/// privacy page and the deletion of the account.
class SettingsPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> GMbutton;
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> DeleteBtn;
    engine::Handle<UIButton> PrivacyPolicyBtn;
    engine::Handle<UIButton> LeftArrowBtn;
    engine::Handle<UIButton> RightArrowBtn;
    engine::Handle<engine::Image> VibrationImage;
    engine::Handle<UIButton> VibrationOnBtn;
    engine::Handle<UIButton> VibrationOffBtn;
    engine::Handle<engine::Image> MusicImage;
    engine::Handle<engine::Image> SoundImage;
    engine::Handle<UIButton> MusicOnBtn;
    engine::Handle<UIButton> MusicOffBtn;
    engine::Handle<UIButton> SoundOnBtn;
    engine::Handle<UIButton> SoundOffBtn;
    engine::Handle<engine::Text> RoleIdTmp;
    /// The name of the language in use, between the two arrows.
    engine::Handle<engine::Text> LanguageTmp;
    /// Whether a switch's picture greys while the switch is off.
    bool GrayMaterial = true;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, GMbutton, CloseBtn, DeleteBtn, PrivacyPolicyBtn, LeftArrowBtn, RightArrowBtn,
                          VibrationImage, VibrationOnBtn, VibrationOffBtn, MusicImage, SoundImage, MusicOnBtn,
                          MusicOffBtn, SoundOnBtn, SoundOffBtn, RoleIdTmp, LanguageTmp, GrayMaterial)

    std::vector<LocalizationStringManager::LanguageEntry> languageList;
    int curLanguageIndex = -1;

    void OnViewOpen() override;
    void OnViewClose() override;

    void musicRefresh();
    void soundRefresh();
    void vibrationRefresh();
    void musicClick();
    void soundsClick();
    void VibrationClick();
    /// Steps through the languages: -1 the previous, 1 the next, wrapping at both ends.
    void StepLanguage(int step);

private:
    void ReadLanguages();
    void ShowLanguage();
    void AskDeletion();
    std::vector<UIButton*> Buttons() const;

    Tandu::Game::Subscriptions subscriptions_;
    std::optional<glm::vec2> deleteHome_;
};
