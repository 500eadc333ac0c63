#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/menu/MallPanel.h"
#include "meta/menu/rewards/VictoryShowStep.h"
#include "shell/modules/ReturnMainShowData.h"

/// One reward item of the reward show: the copy, the content that swells, and its picture and count.
struct VictoryRewardItem {
    engine::Handle<engine::Node> RewardItemObj;
    engine::Handle<engine::Node> RewardItemConetntObj;
    engine::Handle<engine::Image> RewardItemIcon;
    engine::Handle<engine::Text> RewardItemTmp;

    /// The item's big picture, and "+" with the count unless the count is 0.
    void SetItem(const ItemData& item, const std::string& atlas);
    void RestItem();
};

/// The reward show's items: each pops up in a grid in the middle of the screen and flies to where it is used, the
/// power counter, the start button or the goose button, or their goose-menu counterparts.
class VictoryShowRewardItem : public VictoryShowStep {
public:
    /// The item cell: its first child is the content, whose children 0 and 1 are the picture and the count.
    engine::Handle<engine::Node> RewardItem;
    /// The sprite folder of the items' pictures.
    std::string UIAtlas = ShowRewardItem::kItemAtlas;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, RewardItem, UIAtlas)

    static constexpr int kCells = 10;
    /// Where the cells pop up, in cell order, two to a row from the bottom row up.
    static constexpr std::array<glm::vec2, kCells> posList{{{-75, -206},
                                                            {75, -206},
                                                            {-75, -70},
                                                            {75, -70},
                                                            {-75, 70},
                                                            {75, 70},
                                                            {-75, 205},
                                                            {75, 205},
                                                            {-75, 345},
                                                            {75, 345}}};
    std::vector<VictoryRewardItem> rewardItemShowList;
    /// The items' flights while they run.
    Sequences rewardSequence;
    /// In the main menu: 0 the start button's level text, 1 the goose button's text.
    std::array<glm::vec3, 2> endPos{};
    /// In the goose menu: 0 its start button, 1 its level button.
    std::array<glm::vec3, 2> gooseEndPos{};
    /// The top bar's power counter.
    glm::vec3 powerEndPos{0};

    /// Makes the cells once, on the show's first opening, and takes the goose menu's and the power counter's
    /// landing points from whichever of them is open.
    void Init();
    /// Takes the main menu's landing points, on the show's first opening in the main menu.
    void LevelInit();
    /// Flies the items in list order. With `isNext` the cells are reset and the next step raised 1.3 s after the
    /// last took off; without, the coin step that flies beside it does that. Items beyond the cells are left out.
    engine::Routine PlayRewardItemTween(Tandu::Game::ItemList itemList, rewardshow::Effects effects, bool isNext);
    void RestRewardItem();

    /// Where an item lands and what punches as it lands, by its kind.
    struct Landing {
        glm::vec3 target{0};
        std::function<void()> punch;
    };
    Landing LandingOf(const ItemData& item, bool mainMenu) const;

private:
    void rewardItemTween(std::size_t index, const VictoryRewardItem& cell, const Landing& landing,
                         const engine::Handle<engine::Node>& effect);
    void TakeTargets();
    void ResetCells();

    bool hasEndPos_ = false;
    bool hasGooseEndPos_ = false;
    bool hasPowerEndPos_ = false;
};
