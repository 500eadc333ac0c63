#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The castle screen's settings dialog: music, sound and vibration switches, the language, and the way to the
/// deletion warning.
class SettingTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> bkMusicOnImg, bkMusicOffImg, effectMusicOnImg, effectMusicOffImg, trembleOnImg,
        trembleOffImg;
    engine::Handle<engine::Node> clickLeftLanguageBtn, clickRightLanguageBtn;
    /// One picture a language, by the language index; the current one shows in `languageImg` beside its name.
    std::vector<std::string> languageTexS;
    engine::Handle<engine::Image> languageImg;
    engine::Handle<engine::Text> languageName;
    engine::Handle<engine::Node> musicBtn, soundBtn, trembleBtn, closeBtn, delBtn;
    /// Shown beside the deletion button while the deployment gives a privacy page.
    engine::Handle<engine::Node> privacyBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, bkMusicOnImg, bkMusicOffImg, effectMusicOnImg, effectMusicOffImg,
                          trembleOnImg, trembleOffImg, clickLeftLanguageBtn, clickRightLanguageBtn, languageTexS,
                          languageImg, languageName, musicBtn, soundBtn, trembleBtn, closeBtn, delBtn, privacyBtn)

    static constexpr int kLastLanguage = 6;

    void Start() override;
    void OnEnable() override;
    void FlashUI();
    void FlashSelectLanguageTex();
    void PingPangMusic();
    void PingPangSounds();
    void PingPangTremble();
    void CloseClick();
    void DelAccount();
    void ClickLanguageChange(int dir);
    /// Opens the privacy page in the device's browser.
    void OnPrivacyClick();
    /// The privacy page's address: the setting `TANDU_PRIVACY_URL`, the same as the main menu's settings; empty
    /// when the deployment gives none.
    static std::string PrivacyAddress();
    /// The index the arrows move to from `current` (negative when none was chosen).
    static int NextLanguage(int current, int dir);
};

/// The castle screen's deletion warning: yes clears the data on this device and quits.
class AccountDelWarnTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> yesBtn, closeBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, yesBtn, closeBtn)
    void Start() override;
    void YesClick();
    void CloseClick();
};

/// Opens the outside survey in the player's language and marks it as seen. The addresses are a setting
/// (`TANDU_SURVEY_URLS`, six addresses separated by spaces); without them the button stays hidden.
class SurveyBtn : public engine::Behaviour {
public:
    engine::Handle<engine::Node> ganTanHaoObj;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, ganTanHaoObj)
    void Start() override;
    void OnEnable() override;
    void OnClick();
    /// The survey page of each language group, six in all.
    static std::vector<std::string> urlsMutiLanguage();
    static bool Configured() { return !urlsMutiLanguage().empty(); }
};
