/*
 * Loads the player's local records at start, answers the goose mode's daily questions and writes
 * changes back to the preference store. Startup picks the device's date culture first, because the
 * day records are written and parsed in it; until then the culture of index 0 is in use. A day
 * record is a value key with a date key beside it, and IsToday decides whether the value still
 * counts. Guide, outline and language values are gathered by SaveData on pause or loss of focus,
 * while the day records are stored as they change.
 */
#include "storage/UserDataManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/PreferenceStore.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "framework/debug/ADebug.h"
#include "storage/Vlt.h"

ENGINE_COMPONENT(UserDataManager)

namespace {

/// The first-run stages.
enum FirstRunStage { kFreshInstall = 1, kFirstGooseLevelAhead = 2, kGooseGuideLoaded = 3 };
/// A stored guide step from which an install of the first record version has finished the guide.
constexpr int kGuideDoneInFirstVersion = 14;
constexpr int kReviveOffer = 1;
constexpr int kReviveOfferAfterShare = 2;
constexpr std::size_t kShortestUserId = 3;
constexpr int kAdultAge = 17;
constexpr int kTeenAge = 8;
enum AgeLevel { kAdult = 0, kChild = 1, kTeen = 2 };
constexpr char kCatchSeparator = '|';
constexpr const char* kLogVersion = "Ver3:";

// The language index of the device's language, used where a record must name the culture that wrote it.
int SystemLanguageIndex() {
    const std::string language = engine::Device::Language();
    if (language == "es") return 1;
    if (language == "zh-hant") return 2;
    if (language == "ar") return 3;
    if (language == "pt") return 4;
    if (language == "ja") return 5;
    if (language == "ko") return 6;
    return 0;
}

// Reads the text up to the first separator, or all of it without one, as an int. "3|goose" gives
// 3; "3a|goose", an empty first part or a number too large for int gives nothing, as the parse
// must end exactly where the part ends.
std::optional<int> LeadingNumber(std::string_view text) {
    const std::string_view digits = text.substr(0, text.find(kCatchSeparator));
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Compares local calendar dates, not a span of 24 hours: 23:59 and 00:01 two minutes later are
// different days. The year is needed because the day of the year repeats.
bool SameCalendarDay(std::time_t a, std::time_t b) {
    std::tm first{};
    std::tm second{};
    localtime_r(&a, &first);
    localtime_r(&b, &second);
    return first.tm_year == second.tm_year && first.tm_yday == second.tm_yday;
}

// Registered with the program, so that the record reads back whoever asks first.
[[maybe_unused]] const bool kAdultInfoStored =
    (Kvt::StoredClasses::Register<SdkAdultInfo>(UserDataManager::SAVEKEY_SdkAdultInfo), true);

}  // namespace

UserDataManager::UserDataManager() : iLogerRell(std::make_unique<Qv::RDCenter::UILogerRell>()) {}

engine::PreferenceStore& UserDataManager::Prefs() {
    if (engine::PreferenceStore* bound = Kvt::VltHelper::Instance().Store()) return *bound;
    // Without a store the records still answer, from memory, and are lost at quit.
    static engine::PreferenceStore scratch({});
    return scratch;
}

std::time_t UserDataManager::Now() {
    return static_cast<std::time_t>(engine::World::Current().GetClock().WallClockSeconds());
}

std::string UserDataManager::TodayText() {
    return culture_.ShortDate(Now());
}

bool UserDataManager::IsToday(const char* key) {
    if (!Prefs().Has(key)) return false;
    // A date that does not parse counts as missing.
    const std::optional<std::time_t> stored = culture_.Parse(Prefs().GetString(key));
    return stored && SameCalendarDay(*stored, Now());
}

int UserDataManager::LanguageIndex() const {
    return links.languageIndex ? links.languageIndex() : 0;
}

void UserDataManager::Startup() {
    readDataDone = false;
    culture_ = GetNewLanguageCulture(SystemLanguageIndex());
    engine::PreferenceStore& prefs = Prefs();
    if (prefs.Has(firstRunKey)) {
        const int guideStep = prefs.GetInt(playGuideStatePk);
        // Example: stage 1 and step 14 give 1 < 2 and 14 >= 14, so the stage becomes 2 and the
        // guide counts as finished. At the next start 2 < 2 fails and the stored step is loaded,
        // which SaveData has to have written by then.
        if (prefs.GetInt(firstRunKey) < storeV && guideStep >= kGuideDoneInFirstVersion) {
            prefs.SetInt(firstRunKey, kFirstGooseLevelAhead);
            guide->SetState(Kvt::GuideSteps::kFinished);
            guide->SetMoneyState(0);
        } else if (stayPlayerGuide) {
            prefs.SetInt(playGuideStateMoneyPk, guide->MoneyState());
            prefs.SetInt(playGuideStatePk, guide->State());
        } else {
            guide->SetState(guideStep);
            guide->SetMoneyState(prefs.GetInt(playGuideStateMoneyPk));
        }
        equitShapeLineState = prefs.GetInt(equitShapeLinePk);
    } else {
        prefs.SetInt(firstRunKey, kFreshInstall);
        prefs.SetInt(playGuideStatePk, 0);
        prefs.SetInt(playGuideStateMoneyPk, 0);
        prefs.SetInt(equitShapeLinePk, 0);
        prefs.SetString(DaeTodayCatch, "");
        prefs.SetString(DaeTodayCatchTime, "");
        if (!stayPlayerGuide) {
            guide->SetState(0);
            guide->SetMoneyState(0);
        }
        equitShapeLineState = 0;
    }
    StartCollectStar();
    surveyState = prefs.GetInt(surveyPk, 0);
    readDataDone = true;
    iLogerRell->ver = kLogVersion;
    // The on-screen log prefixes every line with the records' version.
    Qv::RDCenter::UILogger::versionPrefix = kLogVersion;
}

// The start time is stored as text with the index of the culture that wrote it, since the device's
// language may change between runs. The text is therefore parsed in that culture, not in culture_.
void UserDataManager::StartCollectStar() {
    engine::PreferenceStore& prefs = Prefs();
    if (prefs.Has(collectStarPrefsKey)) {
        if (!prefs.Has(lastCollectStarTimeLgPk)) Qv::RDCenter::CustDebug::Log("没保存收集星星的保存语言:");
        const int index = prefs.GetInt(lastCollectStarTimeLgPk, 0);
        if (auto parsed = GetNewLanguageCulture(index).Parse(prefs.GetString(collectStarPrefsKey))) {
            collectionStartTime = *parsed;
            return;
        }
    }
    // Missing, or a text that does not parse: the countdown starts now.
    collectionStartTime = Now();
    const int index = SystemLanguageIndex();
    prefs.SetString(collectStarPrefsKey, GetNewLanguageCulture(index).DefaultText(collectionStartTime));
    prefs.SetInt(lastCollectStarTimeLgPk, index);
}

// Moves the stage from 1 to 2 as it answers true, so the next call answers false.
bool UserDataManager::ifFirstRun() {
    if (Prefs().GetInt(firstRunKey) != kFreshInstall) return false;
    Prefs().SetInt(firstRunKey, kFirstGooseLevelAhead);
    // Written at once: a game killed before it is closed must not start the first run again.
    Kvt::Vlt::Save();
    return true;
}

// The same one-time step from 2 to 3. At stage 1 it answers false and changes nothing, so on a
// fresh install ifFirstRun has to come first.
bool UserDataManager::ifFirstRundaeThenSet() {
    if (Prefs().GetInt(firstRunKey) != kFirstGooseLevelAhead) return false;
    Prefs().SetInt(firstRunKey, kGooseGuideLoaded);
    Kvt::Vlt::Save();
    return true;
}

bool UserDataManager::ifdaeGuide() {
    return Prefs().GetInt(firstRunKey) == kFirstGooseLevelAhead;
}

// Draws one theme a day: the first call of a day stores the draw and its date, and later calls
// pass the stored id on again.
void UserDataManager::readDaEthemeData() {
    engine::PreferenceStore& prefs = Prefs();
    if (IsToday(lastDaEentryDate)) {
        if (links.setGooseLevelIndex) links.setGooseLevelIndex(prefs.GetInt(DaEthemeId));
        return;
    }
    const std::vector<int> themes = links.gooseThemeLevelIds ? links.gooseThemeLevelIds() : std::vector<int>{};
    if (themes.empty()) {
        // Nothing is stored, so the next goose level tries again once the table is there.
        engine::LogWarning("There is no goose theme to draw for today");
        return;
    }
    prefs.SetString(lastDaEentryDate, culture_.DefaultText(Now()));
    const int drawn = themes[static_cast<std::size_t>(
        engine::World::Current().GetRandom().Range(0, static_cast<int>(themes.size())))];
    prefs.SetInt(DaEthemeId, drawn);
    if (links.setGooseLevelIndex) links.setGooseLevelIndex(drawn);
}

// A stored 2 from today becomes 3; a stored 2 from yesterday becomes 1, as the count starts again
// with each day.
int UserDataManager::addDaeChallengeTimes() {
    engine::PreferenceStore& prefs = Prefs();
    int count = 1;
    if (prefs.Has(DaEChallengeTimes) && IsToday(DaEchallengeTimestime)) count = prefs.GetInt(DaEChallengeTimes) + 1;
    prefs.SetInt(DaEChallengeTimes, count);
    prefs.SetString(DaEchallengeTimestime, culture_.DefaultText(Now()));
    return count;
}

// Answers whether Value was stored. With 80 stored today, 70 is refused, while 80 again is stored
// and answers true; tomorrow 70 replaces the 80.
bool UserDataManager::SaveDaEgrade(int Value) {
    engine::PreferenceStore& prefs = Prefs();
    if (!prefs.Has(DaEBestGrade)) {
        prefs.SetInt(DaEBestGrade, Value);
        prefs.SetString(DaEBestGradeTime, TodayText());
        return true;
    }
    // Days are compared by the calendar, so that a best stored with its time of day still holds for that day.
    if (Value < prefs.GetInt(DaEBestGrade) && IsToday(DaEBestGradeTime)) return false;
    prefs.SetInt(DaEBestGrade, Value);
    prefs.SetString(DaEBestGradeTime, culture_.DefaultText(Now()));
    return true;
}

int UserDataManager::getDaEgrade() {
    return Prefs().GetInt(DaEBestGrade, 0);
}

bool UserDataManager::istodayCatchDae() {
    return IsToday(DaeTodayCatchTime);
}

// Keeps the day's best catch by quality. An equal quality leaves the earlier catch in place; a
// catch from another day is replaced whatever its quality.
void UserDataManager::saveDaeCatchToday(const std::string& modelName) {
    if (modelName.empty()) return;
    const std::optional<int> quality = LeadingNumber(modelName);
    if (!quality) {
        engine::LogWarning("A goose catch without a quality was not kept: {}", modelName);
        return;
    }
    if (istodayCatchDae()) {
        const std::optional<int> stored = LeadingNumber(Prefs().GetString(DaeTodayCatch));
        if (stored && *stored >= *quality) return;
    }
    Prefs().SetString(DaeTodayCatch, modelName);
    Prefs().SetString(DaeTodayCatchTime, TodayText());
}

std::string UserDataManager::getDaeCatchToday() {
    if (!istodayCatchDae()) return {};
    const std::string stored = Prefs().GetString(DaeTodayCatch);
    const std::size_t first = stored.find(kCatchSeparator);
    if (first == std::string::npos) return {};
    // For "3|goose|x" the separators stand at 1 and 7, so 7 - 1 - 1 = 5 characters from 2 give
    // "goose". Without a second separator the count is huge and substr stops at the end of the
    // text.
    return stored.substr(first + 1, stored.find(kCatchSeparator, first + 1) - first - 1);
}

// Each call stores its answer and so affects the next one; asking twice for one window skips an
// answer. Without any share the answers go 1, 2, 1, 2. Once a window time is stored, a share today
// gives 2 for the rest of the day, and a share on an earlier day gives 1.
int UserDataManager::getdaefuhuoState() {
    engine::PreferenceStore& prefs = Prefs();
    const bool shared = prefs.Has(daefuhuoHadShareTime);
    const bool offerAfterShare = prefs.Has(daefuhuoWindowTime) &&
                                 ((shared && IsToday(daefuhuoHadShareTime)) ||
                                  (!shared && prefs.Has(daeFuhuoType) && prefs.GetInt(daeFuhuoType) == kReviveOffer));
    const int state = offerAfterShare ? kReviveOfferAfterShare : kReviveOffer;
    prefs.SetInt(daeFuhuoType, state);
    prefs.SetString(daefuhuoWindowTime, TodayText());
    return state;
}

void UserDataManager::daeFuhuoShare() {
    Prefs().SetString(daefuhuoHadShareTime, TodayText());
}

Kvt::DateCulture UserDataManager::GetNewLanguageCulture(int languageIndex) {
    return Kvt::DateCulture::ForLanguage(languageIndex);
}

// Restarts the stored countdown from now, in the game's language. Text and index are written
// together because StartCollectStar needs the index to parse the text; collectionStartTime keeps
// its value until the next Startup.
void UserDataManager::FlashCollectStarInfo2Storage(bool needTime, bool /*needIndex*/) {
    if (!needTime) return;
    const int index = LanguageIndex();
    Prefs().SetString(collectStarPrefsKey, GetNewLanguageCulture(index).DefaultText(Now()));
    Prefs().SetInt(lastCollectStarTimeLgPk, index);
}

void UserDataManager::StorageSurvey() {
    Prefs().SetInt(surveyPk, surveyState);
}

void UserDataManager::ClearAccountData() {
    Prefs().DeleteAll();
    // The deletion must reach the disk: the application ends next, and a new start must find nothing.
    Kvt::Vlt::Save();
    if (links.quit) {
        links.quit(kClearedAccountExitCode);
    } else {
        engine::LogError("The account was cleared, but nothing can end the application");
    }
}

void UserDataManager::Login(const SdkLoginInfo& sdkLoginInfo, const std::string& phone) {
    loginPhone = phone;
    Login260(sdkLoginInfo);
}

// The record is kept even when the id is too short; only the account name is then left unset.
void UserDataManager::Login260(const SdkLoginInfo& sdkLoginInfo) {
    _SdkLoginInfo = sdkLoginInfo;
    if (sdkLoginInfo.userId.size() < kShortestUserId) {
        engine::LogError("长度太短，应该是错误的");
        return;
    }
    if (links.setAccountName) links.setAccountName(sdkLoginInfo.userId);
}

void UserDataManager::SetAdultInfo(const SdkAdultInfo& sdkAdultInfo) {
    _SdkAdultInfo = sdkAdultInfo;
    Kvt::Vlt::SetObject(SAVEKEY_SdkAdultInfo, sdkAdultInfo);
}

// Ages 1 to 7 are child, 8 to 17 teen, 18 and up adult. An age of 0 or less is kept in _age but
// leaves the level as it was.
void UserDataManager::SetAge(int age) {
    _age = age;
    if (age > kAdultAge) {
        ageLevel = kAdult;
    } else if (age >= kTeenAge) {
        ageLevel = kTeen;
    } else if (age >= 1) {
        ageLevel = kChild;
    }
}

void UserDataManager::SetRealAuthStatus(int status) {
    realAuthStatus = status;
    Kvt::Vlt::SetObject(SAVEKEY_realAuthStatus, std::int32_t{status});
}

void UserDataManager::SaveData() {
    if (storing) return;
    StartRoutine(SaveRoutine());
}

// Spans a frame: storing stays true until the frame ends, so a pause and a loss of focus in the
// same frame lead to one write. The values go to the preference store; no save to disk is asked
// for here.
engine::Routine UserDataManager::SaveRoutine() {
    storing = true;
    engine::PreferenceStore& prefs = Prefs();
    prefs.SetInt(lastQuitTimeLgPk, LanguageIndex());
    prefs.SetInt(playGuideStatePk, guide->State());
    prefs.SetInt(playGuideStateMoneyPk, guide->MoneyState());
    prefs.SetInt(equitShapeLinePk, equitShapeLineState);
    co_await engine::EndOfFrame();
    storing = false;
}

void UserDataManager::OnPause(bool paused) {
    if (paused) SaveData();
}

void UserDataManager::OnFocus(bool focused) {
    if (!focused) SaveData();
}
