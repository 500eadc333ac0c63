#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMasks.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/HundredTreasureData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// One avatar token of the treasure climb: it jumps from platform to platform, or dives off into the sea.
class HundredTreasurePlayerItem : public engine::Behaviour {
public:
    engine::Handle<engine::Image> Avatar;
    engine::Handle<engine::Image> AvatarFrame;
    /// The part that leans as the token jumps.
    engine::Handle<engine::Node> AngleRect;
    /// Clips the token as it sinks; off while it stands.
    engine::Handle<engine::ClipMask> Mask;
    /// The splash left where a token lands in the sea.
    engine::Handle<engine::Node> DivingEffect;
    engine::Handle<engine::UiRect> ItemRectTransform;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, Avatar, AvatarFrame, AngleRect, Mask, DivingEffect, ItemRectTransform)

    /// Stands the token upright and whole at a point, with its pictures.
    void SetInfo(const std::string& avatar, const std::string& frame, glm::vec2 point);
    /// One jump to a point.
    void TweenPlay(float height, glm::vec2 point, float seconds);
    /// A dive off the platform into the sea, where the token sinks and goes.
    void TweenDeathPlay(float height, glm::vec2 point);

private:
    float LeanSign(glm::vec2 point) const;
    engine::Routine Sink();
};

/// Who stands where in one view of the climb: the platform the tokens start on, and how many stand and fall.
struct HundredTreasureShow {
    int platform = 0;
    int standing = 0;
    int falling = 0;
};

/// The treasure climb: fifteen tokens on the platform of the current step; after a step it plays the jump to the
/// next platform, the eliminations and the crumble of the platform left behind, and on the last one it claims the
/// treasure.
class HundredTreasurePanel : public UIPanelViewBase {
public:
    static constexpr int createMaxCount = 15;
    static constexpr int survivalMaxCount = 12;
    static constexpr int deathMaxCount = 3;

    engine::Handle<engine::Text> LevelTmp;
    engine::Handle<engine::Text> RemainingPeopleTmp;
    engine::Handle<engine::Text> TimeTmp;
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> TipBtn;
    engine::Handle<engine::Node> TweenMask;
    engine::Handle<engine::Node> PlayerParent;
    engine::Handle<engine::Node> PlayerItem;
    /// One platform per index, bottom first.
    std::vector<engine::Handle<engine::Node>> PlatformTransform;
    /// The crumble shown where a platform was, per platform index.
    std::vector<engine::Handle<engine::Node>> EffectObj;
    /// The pop behind a number as it changes.
    engine::Handle<engine::Node> TmpEffectObj;
    /// The sprite folder of the avatars and frames.
    std::string SpriteAtlas = "items/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, LevelTmp, RemainingPeopleTmp, TimeTmp, CloseBtn, TipBtn, TweenMask,
                          PlayerParent, PlayerItem, PlatformTransform, EffectObj, TmpEffectObj, SpriteAtlas)

    int hundredTreasureMaxLevel = 0;
    int hundredTreasureMaxCount = 0;
    int hundredTreasureState = 1;

    /// Who stands where: `kept` is the survivor count before the last change (0 when there is no step to play),
    /// `survivors` the count now and `level` the platform the field stands on.
    static HundredTreasureShow ShowOf(int kept, int survivors, int level);

    void OnViewOpen() override;
    void OnViewClose() override;
    /// Reads the event's state again; once it no longer runs, the countdown reads that the event is over.
    void hundredTreasureCheck();
    /// The day's reload: the state may have changed.
    void zeroPointTimeRefresh();

    /// The tokens of the current show; the player first when the player survives or falls.
    const std::vector<engine::Handle<HundredTreasurePlayerItem>>& Survivors() const { return survivalPlayerList; }
    const std::vector<engine::Handle<HundredTreasurePlayerItem>>& Fallers() const { return deathPlayerList; }
    /// Whether the step is playing.
    bool Playing() const { return playing_; }

private:
    void setPanelInfo();
    void timeRefResh();
    engine::Routine PlayStep(bool survived, int kept);
    engine::Routine Pop(engine::Handle<engine::Text> text, std::string after);
    void ClaimTreasure();
    HundredTreasurePlayerItem* TokenAt(std::size_t child);
    glm::vec2 PointOn(int platform) const;

    std::vector<engine::Handle<HundredTreasurePlayerItem>> survivalPlayerList;
    std::vector<engine::Handle<HundredTreasurePlayerItem>> deathPlayerList;
    std::shared_ptr<const HundredTreasureData> data;
    engine::Handle<engine::Node> effectObj;
    Tandu::Game::Subscriptions subscriptions_;
    bool playing_ = false;
};

/// Plays once after the player joins: the field of rivals fills up around the player while a counter runs up.
class HundredTreasureMatchingPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    /// Its children 0, 1 and 2 hold the three rings of rival icons.
    engine::Handle<engine::Node> Player;
    /// The icon template: child 0 the frame, child 1 the avatar.
    engine::Handle<engine::Node> IconItem;
    engine::Handle<engine::Image> RoleAvatarBoxImage;
    engine::Handle<engine::Image> RoleAvatarImage;
    engine::Handle<engine::Text> playerCount;
    /// Decorations that pop in; the last one comes with the player's own icon.
    std::vector<engine::Handle<engine::Node>> ScaleObj;
    engine::Handle<engine::Node> Effect;
    engine::Handle<engine::Node> TweenMask;
    /// The sprite folder of the avatars and frames.
    std::string SpriteAtlas = "items/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, Player, IconItem, RoleAvatarBoxImage, RoleAvatarImage, playerCount,
                          ScaleObj, Effect, TweenMask, SpriteAtlas)

    /// The rings' icon places, the inner ring first.
    static const std::vector<std::vector<glm::vec2>>& posList();

    void OnViewOpen() override;
    void OnViewClose() override;
    bool Playing() const { return playing_; }

private:
    engine::Routine Match();

    int hundredTreasureMaxCount = 0;
    bool isIinit = true;
    /// Per ring: its rivals' icons, and the frame and avatar pictures of each.
    std::vector<std::vector<engine::Handle<engine::Node>>> iconObj;
    std::vector<std::vector<engine::Handle<engine::Image>>> avatarBoxImage;
    std::vector<std::vector<engine::Handle<engine::Image>>> avatarImage;
    bool playing_ = false;
};

/// The winners' podium with the treasure's coins.
class HundredTreasureWinPanel : public UIPanelViewBase {
public:
    /// What the climb hands over: the survivors, each one's coins and the rivals shown.
    struct Result {
        int survivors = 0;
        int coins = 0;
        std::vector<HundredTreasureAIItem> rivals;
    };

    engine::Handle<UIButton> CloseBtn;
    /// The podium's places: 0 is the player.
    std::vector<engine::Handle<engine::Image>> AvatarImage;
    std::vector<engine::Handle<engine::Image>> AvatarBoxImage;
    std::vector<engine::Handle<engine::Node>> TweenObj;
    engine::Handle<engine::Text> RewardTmp;
    engine::Handle<engine::Text> DescTmp;
    engine::Handle<engine::Node> TweenMask;
    engine::Handle<engine::Node> CoinEffect;
    /// The sprite folder of the avatars and frames.
    std::string SpriteAtlas = "items/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, AvatarImage, AvatarBoxImage, TweenObj, RewardTmp, DescTmp,
                          TweenMask, CoinEffect, SpriteAtlas)

    /// The rivals' podium places by the number of winners.
    static std::vector<float> posList(int winners);

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    engine::Routine Show(int places);
    engine::Routine CountCoins();

    int rewardCount = 0;
    int residualNumber = 0;
};

/// The rules of the treasure climb; only a close button.
class HundredTip : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn)

    void OnViewOpen() override;
    void OnViewClose() override;
};
