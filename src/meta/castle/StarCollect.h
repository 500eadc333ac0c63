#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/ShowAnimations.h"

/// The tip that announces the star collection: 72 hours from the game's first start, counting down each second.
class StartCollectStarTip : public engine::Behaviour {
public:
    engine::Handle<engine::Text> timeTxt;
    engine::Handle<engine::Node> clockDir;
    engine::Handle<engine::Node> okBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, timeTxt, clockDir, okBtn)

    static constexpr long long kCollectionSeconds = 72LL * 3600;

    void Start() override;
    void OnEnable() override;
    void OnClick();

    /// The countdown's first reading: never below zero, so a late opening shows 00:00:00 until the first tick.
    static long long Left(long long startTime, long long now);
    /// The reading one tick later: down a second, and back to 72 hours from zero.
    static long long Tick(long long left);

private:
    engine::Routine FlashTimeTxtCor(long long left);
};

/// The star-bit collector of the castle menu. Only its visibility is live; a click runs the actions a guide adds.
class CollectorStarBit : public engine::Behaviour {
public:
    engine::Handle<engine::Image> processImg;
    engine::Handle<NumImgTipCom> processAllNum, processCurNum;
    engine::Handle<engine::Text> residueTimeTxt;
    engine::Handle<engine::Node> clockDirTransf;
    std::vector<engine::Handle<engine::Node>> rewardIconObjS;
    engine::Handle<engine::Node> curRewardIconObj;
    engine::Handle<engine::Node> starInTransf, starOutP, starBitPrefab;
    glm::vec3 starBitInPos{0};
    std::vector<std::function<void()>> onClickAct;
    /// The collection the collector stands for; nothing fills it.
    std::any collectionActivity;
    int starInCache = 0;
    engine::Handle<engine::Node> parentCache;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, processImg, processAllNum, processCurNum, residueTimeTxt, clockDirTransf,
                          rewardIconObjS, curRewardIconObj, starInTransf, starOutP, starBitPrefab, starBitInPos)

    void Start() override;
    void OnClick();
    void FlashCollectInfo() {}
    /// Nothing drives the collector's bar, numbers or star flights; these only wait.
    engine::Routine FlashTimeTxtCor(float timeIn);
    engine::Routine ShowStarBitInUI();
    engine::Routine ShowStarBitUIInUICor(engine::Handle<engine::Node> toUIObj, int indexZ, float initScale, float delay,
                                         std::function<void()> onDone);
    engine::Routine ShowFillAmountCor();
    /// Runs `onDone` at once.
    void RewardCor(const std::any& lastCollectionActivity, const std::function<void()>& onDone);
    /// Swells the current reward icon in from a hundredth of its scale.
    engine::Routine ShowRewardIcon();
};

/// An amount as a leading sign and digits: a plus for a count, the unlimited sign and minutes for a timed use.
class CollectToolShower : public engine::Behaviour {
public:
    std::string plusTex, unlimitTex;
    engine::Handle<engine::Node> minTexTransf;
    engine::Handle<engine::Image> minTexImg;
    engine::Handle<NumImgTipCom> _NumImgTipCom;
    engine::Handle<engine::Image> imgNumImgTipCom;
    engine::Handle<engine::UiRect> rectNumImgTipCom;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, plusTex, unlimitTex, minTexTransf, minTexImg, _NumImgTipCom)

    void ShowPlus(int num);
    void ShowUnlimit(int num);

private:
    void Lead(const std::string& sprite, int num);
    engine::Routine PaddingLeftCor(bool needMTransf);
};

/// One reward row of the collect-star tip: its level badge, the reward and whether it is locked or collected.
class CollectStarTipItem : public engine::Behaviour {
public:
    /// Badges of a reached and of a locked row.
    std::vector<std::string> iconLSpriteS;
    engine::Handle<engine::Image> iconImgL;
    engine::Handle<engine::Node> checkObj, lockObj;
    engine::Handle<engine::Image> rewardIconImg;
    std::vector<std::string> rewardImgSpriteS;
    engine::Handle<CollectToolShower> _CollectToolShower;
    engine::Handle<NumImgTipCom> iconLNumComGreen, iconLNumComPurple;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, iconLSpriteS, iconImgL, checkObj, lockObj, rewardIconImg, rewardImgSpriteS,
                          _CollectToolShower, iconLNumComGreen, iconLNumComPurple)

    static constexpr int kLocked = -1;
    static constexpr int kCollected = 0;

    void Init(int lvId, int idReward, int doneState, int numReward);
    /// The reward picture and how its amount reads, by reward id.
    struct RewardLook {
        int sprite = -1;
        enum class Amount { None, Plus, Unlimited } amount = Amount::None;
    };
    static RewardLook LookOf(int idReward);
};

/// A reward of the star collection as the scene lists it: the level that reaches it, what it gives and how much.
struct CollectStarReward {
    int lvId = 0;
    int idReward = 0;
    int numReward = 0;
    ENGINE_FIELDS(lvId, idReward, numReward)
};

/// The collect-star information tip, opened from the collector: the collection's time left, how many of its
/// rewards the levels reached so far unlock, and a row for each reward.
class CollectStarTip : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> processAllNum, processCurNum;
    std::vector<engine::Handle<engine::Node>> rewardIconObjS;
    engine::Handle<engine::Image> processImg;
    bool inited = false;
    engine::Handle<engine::Node> itemPrefab, contentRect;
    float itemY = 144.4f;
    engine::Handle<engine::Text> residueTimeTxt;
    engine::Handle<engine::Node> clockDirTransf;
    /// The rows' scroll view, back at the top each time the tip opens; the point at the fill's end; the tip's show
    /// animation and the light that comes up once it has ended.
    engine::Handle<engine::ScrollView> scrollViewThis;
    engine::Handle<engine::Node> movePosFillProcess;
    engine::Handle<SpringFadeUIRoot> _SpringFadeUIRoot;
    engine::Handle<engine::Node> lightPartical;
    engine::Handle<engine::Node> closeBtn;
    std::vector<CollectStarReward> rewards;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, processAllNum, processCurNum, rewardIconObjS, processImg, itemPrefab,
                          contentRect, itemY, residueTimeTxt, clockDirTransf, scrollViewThis, movePosFillProcess,
                          _SpringFadeUIRoot, lightPartical, closeBtn, rewards)

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClickClose();
    /// A row's state: reached (1) once the castle index has come to its level, locked (-1) before.
    static int DoneState(int lvId, int castleIndex);
    engine::Routine FlashTimeTxtCor(float timeIn);
    engine::Routine InitCor();
    engine::Routine TwinkleCor();
};
