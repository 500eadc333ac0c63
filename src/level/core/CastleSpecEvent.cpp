/*
 * Builds the box list of a special event from its table row and counts gathered models against it.
 * The constructor pairs the row's parallel columns by index into one box each; ChangeGather finds
 * a box by the model type it needs, raises its count and calls the open handler once the need is
 * met. The handler has to be set before a box fills. A filled box stays in the list until
 * removeFromLst takes it out.
 */
#include "level/core/CastleSpecEvent.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "engine/render/WorldText.h"
#include "framework/debug/ADebug.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"

namespace Tandu::Game {

namespace {

using Qv::RDCenter::ADebug;

/// The tag of the special event's configuration faults in the developer log.
const std::optional<std::string> kTag = std::string("CastleSpecEvent");
constexpr int kBoxes = 1;
constexpr int kCoffers = 2;
constexpr int kSlotMachine = 3;

// An absent list reads as an empty one; the static vector gives the returned reference something
// lasting to point to.
const std::vector<int>& Ids(const Conf::IntList& list) {
    static const std::vector<int> none;
    return list ? *list : none;
}

}  // namespace

CastleSpecEvent::CastleSpecEvent(int eventId) {
    SpecEventID = eventId;
    if (eventId == 0) {
        isSpecEvent = false;
        return;
    }
    const auto& rows = ConfigManager::Instance().castle_specLoader.GetAllItems();
    if (rows) {
        for (const auto& row : *rows) {
            if (row && row->ID == eventId) {
                castle_Spec_conf = *row;
                break;
            }
        }
    }
    if (!castle_Spec_conf) {
        ADebug::LogE(kTag, "no configuration for event {0}", {std::to_string(eventId)});
        return;
    }
    // Goes up as soon as the row is found, so it is also true when a count check below ends the
    // constructor early.
    isSpecEvent = true;
    const Conf::Castle_spec& row = *castle_Spec_conf;
    const Conf::IntTable* types = nullptr;
    const Conf::IntTable* nums = nullptr;
    if (row.Type == kBoxes) {
        types = &row.BoxContainType;
        nums = &row.BoxContainNum;
    } else if (row.Type == kCoffers) {
        types = &row.CofferContainType;
        nums = &row.CofferContainNum;
    } else {
        // The other types, the slot machine among them, get no boxes here, so the list is still
        // empty after construction.
        return;
    }
    // A negative number becomes 0 before the cast, which would otherwise turn -1 into a huge
    // unsigned count.
    const std::size_t count = static_cast<std::size_t>(std::max(row.SpecialNum, 0));
    const auto size = [](const Conf::IntTable& table) { return table ? table->size() : 0; };
    // The loop below reads the columns unchecked, so each must have exactly `count` entries. An
    // absent column has size 0 and passes only when `count` is 0, and then the loop does not run.
    if (Ids(row.SpecialNeedType).size() != count || Ids(row.SpecialNeedNum).size() != count || size(*types) != count ||
        size(*nums) != count) {
        ADebug::LogE(kTag, "the counts of event {0} do not match, 1", {std::to_string(eventId)});
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto box = std::make_shared<BoxContain>();
        box->NeedItem = {(*row.SpecialNeedType)[i], (*row.SpecialNeedNum)[i]};
        const std::vector<int>& contentTypes = (**types)[i];
        const std::vector<int>& contentNums = (**nums)[i];
        // A box joins the list only after this check. If the second of three boxes has 2 types but
        // 1 number, the list keeps just the first box.
        if (contentTypes.size() != contentNums.size()) {
            ADebug::LogE(kTag, "the counts of event {0} do not match, 2", {std::to_string(eventId)});
            return;
        }
        for (std::size_t j = 0; j < contentTypes.size(); ++j)
            box->lstItems.push_back({contentTypes[j], contentNums[j]});
        lstBoxContain.push_back(box);
    }
}

int CastleSpecEvent::EventType() const {
    return castle_Spec_conf ? castle_Spec_conf->Type : 0;
}

// When two boxes need the same type, the earlier one is found until it leaves the list.
std::shared_ptr<BoxContain> CastleSpecEvent::FindBox(int NeedType) const {
    for (const auto& box : lstBoxContain) {
        if (box->NeedItem.Type == NeedType) return box;
    }
    return nullptr;
}

std::optional<BoxContainItem> CastleSpecEvent::FindIncludeItem(int modelId) const {
    for (const auto& box : lstBoxContain) {
        for (const BoxContainItem& item : box->lstItems) {
            if (item.Type == modelId) return item;
        }
    }
    return std::nullopt;
}

// Asks the row, not the live list, so the answer stays true after a box has opened. Only
// BoxContainType is searched, not what coffers hold.
bool CastleSpecEvent::IsInBox(int modelid) const {
    if (!castle_Spec_conf || !castle_Spec_conf->BoxContainType) return false;
    for (const auto& list : *castle_Spec_conf->BoxContainType) {
        if (std::find(list.begin(), list.end(), modelid) != list.end()) return true;
    }
    return false;
}

void CastleSpecEvent::removeFromLst(const std::shared_ptr<BoxContain>& box) {
    const auto found = std::find(lstBoxContain.begin(), lstBoxContain.end(), box);
    if (found == lstBoxContain.end()) {
        ADebug::LogE(kTag, "an opened box is not in the list");
        return;
    }
    lstBoxContain.erase(found);
}

void CastleSpecEvent::ChangeGather(int type, int changeVal, bool isCoin, engine::Handle<engine::Node> pos) {
    if (EventType() == kSlotMachine && !isCoin) return;
    std::shared_ptr<BoxContain> box = FindBox(type);
    if (!box) return;
    // A box that has its fill takes no more, which keeps the handler from running again for it. A
    // box with a need of 0 stops here too and never opens.
    if (box->Gather >= box->NeedItem.Num) return;
    box->Gather += changeVal;
    if (box->Text) {
        box->Text->text = std::to_string(box->NeedItem.Num - box->Gather);
        // Hidden and shown again, so that its appearance plays once more.
        engine::Node& node = box->Text->GetNode();
        node.SetActive(false);
        node.SetActive(true);
    }
    // With a need of 3 and 2 gathered, a change of 1 puts 0 on the label and goes on to the
    // handler.
    if (box->Gather < box->NeedItem.Num) return;
    if (onOpen_) onOpen_(box->NeedItem.Type, box->PuppetItem, pos ? pos->Position() : glm::vec3(0));
}

bool CastleSpecEvent::isBoxValued(int type) const {
    return EventType() == kBoxes && FindBox(type) != nullptr;
}

engine::Handle<engine::Node> CastleSpecEvent::getBoxItemPos(int type) const {
    std::shared_ptr<BoxContain> box = FindBox(type);
    if (!box || !box->PuppetItem) return {};
    return box->PuppetItem->NodeHandle();
}

// A change of 3 for type 7 sends the list {7, 7, 7}; a negative change sends an empty list.
void CastleSpecEvent::Fly2Slotmachine(glm::vec3 startPos, int type, int changeVal) {
    if (!FindBox(type)) return;
    PupeManager* manager = PupeManager::instance.Get();
    if (!manager) return;
    manager->buidAndfly2position(std::vector<int>(static_cast<std::size_t>(std::max(changeVal, 0)), type), startPos,
                                 SlotmachinePos);
}

}  // namespace Tandu::Game
