/*
 * Runs the castle screen's settings dialog, its account-deletion warning and its survey button. A
 * switch's tap changes the state in its owner (the settings module, the Android bridge or the
 * language control), and the dialog then redraws from that owner, so it keeps no copy that could
 * drift. Deletion goes from the dialog through the screen manager's dialog controller to the
 * warning, where yes clears the account data. The privacy and survey addresses come from
 * environment variables, and with none set a press opens nothing.
 */
#include "meta/castle/CastleSettings.h"

#include <cstdlib>
#include <sstream>

#include "engine/assets/StringTable.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleViewTipControl.h"
#include "shell/Game.h"
#include "shell/i18n/I18Ctrl.h"
#include "shell/modules/SettingModule.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/AndroidManager.h"
#include "storage/UserDataManager.h"

ENGINE_COMPONENT(SettingTip)
ENGINE_COMPONENT(AccountDelWarnTip)
ENGINE_COMPONENT(SurveyBtn)

namespace {

// The fewest addresses the survey setting must give, and also the bound for the page index in
// OnClick.
constexpr std::size_t kSurveyPages = 6;
constexpr std::int32_t kPortrait = 1;
/// How far the deletion and privacy buttons stand from the middle when both show.
constexpr float kPairOffset = 160;
// The castle screen's language indexes name these languages.
constexpr const char* kLanguageNames[] = {"English", "Español", "繁體中文", "العربية", "Português", "日本語", "한국어"};

Tandu::Game::SettingModule* Settings() {
    return Tandu::Game::Game::Inst().GetModule<Tandu::Game::SettingModule>();
}

}  // namespace

// The ends clamp instead of wrapping: from 6 a right step stays at 6, from 0 a left step stays at
// 0. A negative index counts as the first language, so right gives 1 and left gives 0. Another
// `dir` returns `current` untouched.
int SettingTip::NextLanguage(int current, int dir) {
    if (dir == 1) return current < 0 ? 1 : std::min(current + 1, kLastLanguage);
    if (dir == -1) return current < 0 ? 0 : std::clamp(current - 1, 0, kLastLanguage);
    return current;
}

void SettingTip::Start() {
    castle::OnTap(musicBtn, *this, [this] { PingPangMusic(); });
    castle::OnTap(soundBtn, *this, [this] { PingPangSounds(); });
    castle::OnTap(trembleBtn, *this, [this] { PingPangTremble(); });
    castle::OnTap(closeBtn, *this, [this] { CloseClick(); });
    castle::OnTap(delBtn, *this, [this] { DelAccount(); });
    castle::OnTap(clickLeftLanguageBtn, *this, [this] { ClickLanguageChange(-1); });
    castle::OnTap(clickRightLanguageBtn, *this, [this] { ClickLanguageChange(1); });
    castle::OnTap(privacyBtn, *this, [this] { OnPrivacyClick(); });
}

std::string SettingTip::PrivacyAddress() {
    // An unset variable comes back as null, which a std::string must not be built from, so it
    // becomes an empty address.
    const char* setting = std::getenv("TANDU_PRIVACY_URL");
    return setting ? setting : "";
}

void SettingTip::OnPrivacyClick() {
    const std::string address = PrivacyAddress();
    if (!address.empty()) AndMgr::Instance().lauchWeb(address, kPortrait, nullptr);
}

void SettingTip::OnEnable() {
    FlashUI();
    const int index = Tandu::Game::I18Ctrl::Inst().GetLanguage();
    if (index <= 0) {
        castle::SetActive(clickLeftLanguageBtn, false);
        castle::SetActive(clickRightLanguageBtn, true);
    } else if (index >= kLastLanguage) {
        castle::SetActive(clickLeftLanguageBtn, true);
        castle::SetActive(clickRightLanguageBtn, false);
    }
    FlashSelectLanguageTex();
    // Without a privacy page the deletion button stands alone in the middle.
    const bool privacy = !PrivacyAddress().empty();
    castle::SetActive(privacyBtn, privacy);
    if (auto* rect = delBtn ? delBtn->Find<engine::UiRect>() : nullptr)
        rect->anchoredPosition.x = privacy ? -kPairOffset : 0.0f;
}

// Each on/off pair gets opposite values, so one picture of the two shows. A missing settings
// module or Android bridge reads as off.
void SettingTip::FlashUI() {
    const auto* settings = Settings();
    const bool music = settings && settings->IsMusicOn();
    const bool sound = settings && settings->IsSoundOn();
    const AndroidManager* bridge = AndroidManager::instance();
    const bool tremble = bridge && bridge->trembleState;
    castle::SetActive(bkMusicOnImg, music);
    castle::SetActive(bkMusicOffImg, !music);
    castle::SetActive(effectMusicOnImg, sound);
    castle::SetActive(effectMusicOffImg, !sound);
    castle::SetActive(trembleOnImg, tremble);
    castle::SetActive(trembleOffImg, !tremble);
}

void SettingTip::FlashSelectLanguageTex() {
    // Keeps the index inside the seven names of kLanguageNames; a negative one shows the first
    // language.
    const int index = std::clamp(Tandu::Game::I18Ctrl::Inst().GetLanguage(), 0, kLastLanguage);
    // The picture list is filled outside this code and may be shorter than the names; then the
    // picture stays and only the name changes.
    if (languageImg && static_cast<std::size_t>(index) < languageTexS.size()) {
        languageImg->sprite = languageTexS[static_cast<std::size_t>(index)];
        if (engine::UiSystem* ui = engine::UiSystem::Current()) languageImg->SetNativeSize(ui->Sprites());
    }
    if (!languageName) return;
    languageName->key.clear();
    languageName->text = kLanguageNames[index];
}

void SettingTip::PingPangMusic() {
    // The change must come before FlashUI, which reads the state back from the module.
    if (auto* settings = Settings()) settings->RefreshMusicState();
    FlashUI();
}

void SettingTip::PingPangSounds() {
    if (auto* settings = Settings()) settings->RefreshSoundState();
    FlashUI();
}

void SettingTip::PingPangTremble() {
    if (AndroidManager* bridge = AndroidManager::instance()) bridge->PingPangTrembleState();
    FlashUI();
}

void SettingTip::CloseClick() {
    CloseCastleTip(GetNode());
}

// Deletes nothing itself: it opens the warning and hides this dialog, whether or not a manager was
// there to open it.
void SettingTip::DelAccount() {
    auto* manager = CastleBuilding::UIManager::instance();
    if (manager && manager->_CastleViewTipControl) manager->_CastleViewTipControl->ShowAccountDelWarn();
    GetNode().SetActive(false);
}

void SettingTip::ClickLanguageChange(int dir) {
    const int current = Tandu::Game::I18Ctrl::Inst().GetLanguage();
    const int next = NextLanguage(current, dir);
    // Only a step of 1 or -1 switches the language. The arrow pressed hides on reaching its end,
    // and the opposite one shows again: from 5 a right press gives 6, hides the right arrow and
    // shows the left.
    if (dir == 1 || dir == -1) {
        Tandu::Game::I18Ctrl::Inst().SwitchLanguage(next);
        castle::SetActive(dir == 1 ? clickRightLanguageBtn : clickLeftLanguageBtn,
                          dir == 1 ? next < kLastLanguage : next > 0);
        castle::SetActive(dir == 1 ? clickLeftLanguageBtn : clickRightLanguageBtn, true);
    }
    engine::LogInfo("{}切换语言:{}", dir, next);
    FlashSelectLanguageTex();
}

void AccountDelWarnTip::Start() {
    castle::OnTap(yesBtn, *this, [this] { YesClick(); });
    castle::OnTap(closeBtn, *this, [this] { CloseClick(); });
}

void AccountDelWarnTip::YesClick() {
    UserDataManager::Instance().ClearAccountData();
    CloseCastleTip(GetNode());
}

void AccountDelWarnTip::CloseClick() {
    CloseCastleTip(GetNode());
}

std::vector<std::string> SurveyBtn::urlsMutiLanguage() {
    const char* setting = std::getenv("TANDU_SURVEY_URLS");
    std::vector<std::string> urls;
    std::istringstream in(setting ? setting : "");
    for (std::string url; in >> url;) urls.push_back(url);
    // A short list is dropped whole, because OnClick indexes up to the sixth address without
    // checking the size again.
    if (urls.size() < kSurveyPages) urls.clear();
    return urls;
}

void SurveyBtn::Start() {
    castle::OnTap(engine::Handle<engine::Node>(&GetNode()), *this, [this] { OnClick(); });
}

void SurveyBtn::OnEnable() {
    // A state other than 0 or 1 leaves the mark as it stands.
    const int state = UserDataManager::Instance().surveyState;
    if (state == 0) castle::SetActive(ganTanHaoObj, true);
    if (state == 1) castle::SetActive(ganTanHaoObj, false);
}

void SurveyBtn::OnClick() {
    const std::vector<std::string> urls = urlsMutiLanguage();
    if (urls.empty()) return;
    // Seven languages share six pages: a negative index takes the first page, and indexes 5 and 6
    // both take the last.
    const std::size_t index = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0, Tandu::Game::I18Ctrl::Inst().GetLanguage())), kSurveyPages - 1);
    AndMgr::Instance().lauchWeb(urls[index], kPortrait, nullptr);
    UserDataManager& records = UserDataManager::Instance();
    // Only the first press moves the state from 0 to 1 and stores it; later presses just open the
    // page.
    if (records.surveyState == 0) {
        records.surveyState = 1;
        castle::SetActive(ganTanHaoObj, false);
        records.StorageSurvey();
    }
}
