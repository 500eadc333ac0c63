#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/base/StageSingleton.h"
#include "framework/debug/UILogger.h"
#include "storage/DateCulture.h"
#include "storage/SdkRecords.h"
#include "storage/UserDataSeams.h"

namespace engine {
class PreferenceStore;
}

/// The player's small records that live on the device: first-run stage, guide progress, outline switch, survey
/// flag, collect-star start and the goose mode's day records, as plain values of the engine's preference store; and
/// what the platform SDK reported about the player.
class UserDataManager : public Qv::RDCenter::StageSingleton<UserDataManager> {
public:
    static constexpr const char* firstRunKey = "MSFInstPk1";
    static constexpr const char* playGuideStatePk = "PlayGuideStatePk1";
    static constexpr const char* playGuideStateMoneyPk = "PlayGuideStateMoneyPk1";
    static constexpr const char* equitShapeLinePk = "EquitShapeLinePk1";
    static constexpr const char* surveyPk = "surveyPk1";
    static constexpr const char* lastQuitTimeLgPk = "LsQuitTimeLgPk1";
    static constexpr const char* collectStarPrefsKey = "CollectStarPk1";
    static constexpr const char* lastCollectStarTimeLgPk = "LsCollectStarTimeLgPk1";
    static constexpr const char* DaeTodayCatch = "DaeTodayCatch";
    static constexpr const char* DaeTodayCatchTime = "DaeTodayCatchTime";
    static constexpr const char* lastDaEentryDate = "lastDaEentryDate";
    static constexpr const char* DaEthemeId = "DaEthemeId";
    static constexpr const char* DaEBestGrade = "DaEBestGrade";
    static constexpr const char* DaEBestGradeTime = "DaEBestGradeTime";
    static constexpr const char* DaEChallengeTimes = "DaEChallengeTimes";
    static constexpr const char* DaEchallengeTimestime = "DaEchallengeTimesTime";
    static constexpr const char* daeFuhuoType = "daeFuhuoType";
    static constexpr const char* daefuhuoWindowTime = "daefuhuoWindowTime";
    static constexpr const char* daefuhuoHadShareTime = "daefuhuoHadShareTime";
    /// The typed-store keys of the two SDK records that are kept.
    static constexpr const char* SAVEKEY_SdkAdultInfo = "SdkAdultInfo";
    static constexpr const char* SAVEKEY_realAuthStatus = "realAuthStatus";
    /// The exit code of the application after the account was cleared.
    static constexpr int kClearedAccountExitCode = 110122119;

    UserDataManager();

    void Startup() override;

    bool ifFirstRun();
    bool ifFirstRundaeThenSet();
    bool ifdaeGuide();
    void readDaEthemeData();
    int addDaeChallengeTimes();
    bool SaveDaEgrade(int Value);
    int getDaEgrade();
    void saveDaeCatchToday(const std::string& modelName);
    bool istodayCatchDae();
    std::string getDaeCatchToday();
    int getdaefuhuoState();
    void daeFuhuoShare();
    static Kvt::DateCulture GetNewLanguageCulture(int languageIndex);
    void FlashCollectStarInfo2Storage(bool needTime, bool needIndex);
    void StorageSurvey();
    void ClearAccountData();

    void Login(const SdkLoginInfo& sdkLoginInfo, const std::string& phone);
    void Login260(const SdkLoginInfo& sdkLoginInfo);
    void Regist(const SdkRegistInfo& info) { _SdkRegistInfo = info; }
    const SdkLoginInfo& GetLogin() const { return _SdkLoginInfo; }
    const SdkRegistInfo& GetRegistInfo() const { return _SdkRegistInfo; }
    void SetAdultInfo(const SdkAdultInfo& sdkAdultInfo);
    int Age() const { return _age; }
    void SetAge(int age);
    void SetRealAuthStatus(int status);
    int GetRealAuthStatus() const { return realAuthStatus; }

    /// Stores the guide, language and outline values; does nothing while an earlier save is still running.
    void SaveData();
    void Print() { iLogerRell->Print(); }

    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

    /// The player guide's steps; the guide manager replaces this object when it comes.
    std::unique_ptr<Kvt::GuideSteps> guide = std::make_unique<Kvt::GuideSteps>();
    Kvt::UserDataLinks links;

    int storeV = 2;
    std::string loginPhone;
    SdkLoginInfo _SdkLoginInfo;
    SdkAdultInfo _SdkAdultInfo;
    SdkRegistInfo _SdkRegistInfo;
    int castleSceneIndex = 1;
    int realAuthStatus = 0;
    int ageLevel = 0;
    std::time_t collectionStartTime = 0;
    int multiRewardCache = 0;
    /// Developer switch: the start-up writes the guide's steps instead of loading them.
    bool stayPlayerGuide = false;
    bool storing = false;
    int failureInCastleCount = 0;
    bool readDataDone = false;
    /// 0 outlines shown, -1 switched off.
    int equitShapeLineState = 0;
    std::unique_ptr<Qv::RDCenter::UILogerRell> iLogerRell;
    int surveyState = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, stayPlayerGuide)

private:
    engine::Routine SaveRoutine();
    engine::PreferenceStore& Prefs();
    std::time_t Now();
    /// Today's short date text in the current culture, and its local midnight.
    std::string TodayText();
    std::optional<std::time_t> Today();
    /// Whether the stored date under `key` exists, parses and falls on today's calendar day.
    bool IsToday(const char* key);
    int LanguageIndex() const;
    void StartCollectStar();

    int _age = 0;
    /// The culture that dates are written and read in: the device's.
    Kvt::DateCulture culture_ = Kvt::DateCulture::ForLanguage(0);
};
