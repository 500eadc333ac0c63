#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/menu/rewards/VictoryShowStep.h"
#include "shell/modules/ReturnMainShowData.h"

/// One event's points in the reward show: a cell at the event's entry whose icon and count jump into it.
struct VictoryShowActivityItem {
    engine::Handle<engine::Node> ActivityObj;
    engine::Handle<engine::Image> ActivityIcon;
    engine::Handle<engine::Text> ActivityCountTmp;
    /// The icons in the atlas by icon index: the race, the hundredfold collection, the flower event.
    static constexpr std::array<const char*, 3> activityName{"playercompetition_item", "brellow", "flower_Item"};
    std::shared_ptr<engine::Sequence> tweenSequence;

    /// Dresses the cell for an event and starts its jump; `action` punches the entry as the icon lands.
    void SetItem(int iconIndex, glm::vec3 endPos, engine::Handle<engine::Node> effect, int count,
                 const std::string& atlas, std::function<void()> action);
    void PlayTween(glm::vec3 endPos, engine::Handle<engine::Node> effect, std::function<void()> action);
    void RestItem();
};

/// The reward show's event points: for each leaderboard or race the won level scored on, an icon with its points
/// jumps from beside the event's main-menu entry into it, and the entry punches as it lands.
class VictoryShowActivity : public engine::Behaviour {
public:
    /// The cell, cloned once per event: child 0 the icon, child 1 the count.
    engine::Handle<engine::Node> ActivityItem;
    /// The sprite folder of the events' icons.
    std::string UIAtlas = "events/";
    ENGINE_DERIVED_FIELDS(engine::Behaviour, ActivityItem, UIAtlas)

    static constexpr int kCells = 3;
    std::vector<VictoryShowActivityItem> activityShowList;
    /// The entries by icon index: the race, the hundredfold collection, the flower event.
    std::array<glm::vec3, kCells> activityEndPos{};

    /// Makes the cells and takes the entries' places, on the show's first opening in the main menu.
    void Init();
    /// Raises the next step 1.4 s after the last event's icon took off.
    engine::Routine PlayActivityTween(engine::OrderedMap<Tandu::Game::ModelType, int> points,
                                      rewardshow::Effects effects);
    void RestActivity();

private:
    /// The entries' places from the open main panel; false when it is not there.
    bool TakeEndPos();
};
