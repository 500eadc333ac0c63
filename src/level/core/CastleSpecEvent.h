#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "content/rows/LevelRows.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Node.h"

namespace engine {
class WorldText;
class SpriteRenderer;
}  // namespace engine

namespace Tandu::Game {

class Puppet;

/// One (model id, count) pair of a special box: what it needs, or one entry of what it holds.
struct BoxContainItem {
    int Type = 0;
    int Num = 0;
};

/// One special box in the pile: the models it needs gathered, what it holds, and its model and labels.
struct BoxContain {
    BoxContainItem NeedItem;
    std::vector<BoxContainItem> lstItems;
    int Gather = 0;
    /// Models already made out of the box since it opened.
    int madeOut = 0;
    engine::Handle<Puppet> PuppetItem;
    engine::Handle<engine::WorldText> Text;
    /// Shows the needed model's icon on the box.
    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    /// The node that carries the icon picture.
    engine::Handle<engine::Node> IconNode;
};

/// A main-line level's special event: wood boxes, coffers or a slot machine that open once enough models of their
/// type have reached the bar.
class CastleSpecEvent {
public:
    explicit CastleSpecEvent(int eventId);

    bool isSpecEvent = false;
    int SpecEventID = -1;
    std::optional<Conf::Castle_spec> castle_Spec_conf;
    int EventStep = 0;
    /// The boxes still closed, in row order. Boxes are shared so that a handler may hold one while it opens.
    std::vector<std::shared_ptr<BoxContain>> lstBoxContain;
    glm::vec3 SlotmachinePos{0};

    /// The row's type: 1 boxes, 2 coffers, 3 slot machine; 0 without a row.
    int EventType() const;
    using OpenHandler = std::function<void(int needType, engine::Handle<Puppet> boxModel, glm::vec3 position)>;
    const OpenHandler& OnOpen() const { return onOpen_; }
    void OnOpen(OpenHandler handler) { onOpen_ = std::move(handler); }

    std::shared_ptr<BoxContain> FindBox(int NeedType) const;
    std::optional<BoxContainItem> FindIncludeItem(int modelId) const;
    bool IsInBox(int modelid) const;
    void removeFromLst(const std::shared_ptr<BoxContain>& box);
    void ChangeGather(int type, int changeVal, bool isCoin, engine::Handle<engine::Node> pos);
    bool isBoxValued(int type) const;
    engine::Handle<engine::Node> getBoxItemPos(int type) const;
    void Fly2Slotmachine(glm::vec3 startPos, int type, int changeVal);

private:
    OpenHandler onOpen_;
};

}  // namespace Tandu::Game
