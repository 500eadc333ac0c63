#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/rows/EventRows.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "meta/menu/MallPanel.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/StarProgressData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

/// The star ladder's saved guide step: 1 not started, 2 queued by the menu, 3 pop-up seen, 4 ladder seen, 5 done.
namespace stars {
inline constexpr const char* kGuideKey = "guide_StarProgress";
std::string GuideStep();
void SetGuideStep(const std::string& step);
/// Ends the guide whatever step it stood at: the key says done and the ladder panel closes.
void FinishGuide();
}  // namespace stars

/// The pop-up that introduces the star ladder and leads to it.
class StarProgressStartPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> StartBtn;
    engine::Handle<engine::Text> TimeTmp;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, StartBtn, TimeTmp)

    int starProgressState = 1;

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Check();
    void Tick();

    Tandu::Game::Subscriptions subscriptions_;
    /// Opened by the guided reward show: closing it moves the show on.
    bool inGuide_ = false;
};

/// One milestone of the ladder: its number, its reward, and whether it is passed, current or still locked.
class StarProgressItem : public engine::Behaviour {
public:
    engine::Handle<engine::Image> Bg;
    engine::Handle<engine::Text> LevelTmp;
    engine::Handle<engine::Text> CountTmp;
    engine::Handle<engine::Image> ItemIcon;
    engine::Handle<engine::Image> ItemCountIcon;
    engine::Handle<engine::Node> ItemCountIconParent;
    engine::Handle<engine::Node> LockShow;
    engine::Handle<engine::Node> CurShow;
    engine::Handle<engine::Node> UnlockShow;
    engine::Handle<engine::Node> TopImage;
    engine::Handle<engine::Node> BottomImage;
    engine::Handle<engine::Node> TopProgressImage;
    engine::Handle<engine::Node> BottomProgressImage;
    /// The images that fade when the milestone is passed.
    std::vector<engine::Handle<engine::Image>> OpaqueImage;
    /// The number's outline and fill: entry 0 for a passed or current milestone, entry 1 for one still ahead.
    std::vector<engine::Colour> TmpMaterial;
    std::vector<TextColourGradient> TmpColorGradient;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, Bg, LevelTmp, CountTmp, ItemIcon, ItemCountIcon, ItemCountIconParent,
                          LockShow, CurShow, UnlockShow, TopImage, BottomImage, TopProgressImage, BottomProgressImage,
                          OpaqueImage, TmpMaterial, TmpColorGradient)

    /// The sprite folders of the reward icons and of the row's background, given once by the ladder.
    std::string atlas;
    std::string bgAtlas;
    /// The milestone shown.
    Tandu::Game::Conf::Star_progress data;
    bool inited = false;
    void Init(const std::string& spriteAtlas, const std::string& bgSpriteAtlas);

    /// `current` is the milestone number the player stands at (index + 1).
    void SetStarProgressItemData(int current, int itemIndex, bool isMax, const Tandu::Game::Conf::Star_progress& row);

private:
    void LetterLevel(int style);
    void Fade(const engine::Colour& colour);
};

/// The star ladder: every milestone with its reward, the current one's bar, and the guide's first milestone.
class StarProgressPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    /// Where the reward show's star lands while the guide shows this panel.
    engine::Handle<engine::Node> StarObj;
    engine::Handle<engine::Text> TimeTmp;
    engine::Handle<engine::Text> ProgressTmp;
    engine::Handle<engine::RecyclingList> LoopListView;
    engine::Handle<UISlider> silder;
    engine::Handle<engine::Image> BoxIcon;
    engine::Handle<engine::Image> CardPackIcon;
    engine::Handle<engine::Image> RewardCountIcon;
    engine::Handle<engine::Node> RewardCountBg;
    engine::Handle<engine::Text> curProgressRewardCount;
    /// The sprite folders of the reward icons and of the milestones' backgrounds.
    std::string SpriteAtlas = "items/";
    std::string BgSpriteAtlas = "events/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, StarObj, TimeTmp, ProgressTmp, LoopListView, silder, BoxIcon,
                          CardPackIcon, RewardCountIcon, RewardCountBg, curProgressRewardCount, SpriteAtlas,
                          BgSpriteAtlas)

    int starProgressState = 1;
    /// The player's stars and milestone, as the module held them when the ladder last showed them.
    std::shared_ptr<const StarProgressData> starProgressData;
    /// The ladder's milestones, in order, as the module shows them.
    std::vector<std::shared_ptr<Tandu::Game::Conf::Star_progress>> starProgressList;
    bool isInit = true;
    int curLevel = -1;
    int guideIndex = 0;

    void OnViewOpen() override;
    void OnViewClose() override;

    /// The guided show's steps on this panel: the first fills milestone 0, the second ends the guide. Answers
    /// false when it had nothing to play, so that the show goes on.
    bool PlayGuideTween2();

private:
    void Check();
    void Tick();
    void setInfo(int level, int count, int row);
    void Bind(int index, engine::Node& cell);
    engine::Routine FillFirst(int needed);

    Tandu::Game::Subscriptions subscriptions_;
    engine::ListenerId bindListener_{};
};
