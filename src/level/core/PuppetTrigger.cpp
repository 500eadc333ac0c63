/*
 * Groups the models that enter a volume by type and keeps the largest group's type and size up to
 * date, so that asking for it needs no count. Groups grow until SetUp or Reset empties them, which
 * must happen before a new band is counted.
 */
#include "level/core/PuppetTrigger.h"

#include <algorithm>

#include "engine/physics/SceneBodies.h"
#include "engine/scene/ComponentTypes.h"
#include "level/core/LevelPeers.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PuppetTrigger)

void PuppetTrigger::OnContact(const engine::Contact& contact) {
    if (contact.phase != engine::Contact::Phase::TriggerEnter || !contact.other) return;
    auto* info = contact.other->GetNode().Find<PuppetInfo>();
    if (!info || !info->owner) return;
    Enter(info->owner);
}

void PuppetTrigger::Enter(engine::Handle<Puppet> puppet) {
    const std::string& type = puppet->typeP;
    const auto found = puppetsTrigger.find(type);
    if (found != puppetsTrigger.end()) {
        std::vector<engine::Handle<Puppet>>& group = puppetsTrigger[type];
        // A model with several colliders can enter more than once but counts once.
        if (std::find(group.begin(), group.end(), puppet) != group.end()) return;
        group.push_back(puppet);
        if (type != mostPuppetTp) {
            // A tie keeps the present leader: with two of each type, the other needs a third.
            if (static_cast<int>(group.size()) > mostPuppetCountCur) {
                mostPuppetTp = type;
                mostPuppetCountCur = static_cast<int>(group.size());
            }
        } else {
            ++mostPuppetCountCur;
        }
        return;
    }
    puppetsTrigger[type] = {puppet};
    if (mostPuppetCountCur == 0) {
        mostPuppetTp = type;
        mostPuppetCountCur = 1;
    }
}

void PuppetTrigger::SetUp() {
    puppetsTrigger.clear();
    mostPuppetCountCur = 0;
    mostPuppetTp.clear();
}

void PuppetTrigger::Reset() {
    if (PuppeBoxScreenFit* box = peers::Box(); box && box->boxTop) {
        GetNode().SetPosition(box->boxTop->Position() + glm::vec3(0, 5, 0));
    }
    SetUp();
}

// The pointer leads into the map, so don't keep it across Enter, SetUp or Reset.
const std::vector<engine::Handle<Puppet>>* PuppetTrigger::GetMostPuppet() const {
    const auto found = puppetsTrigger.find(mostPuppetTp);
    return found == puppetsTrigger.end() ? nullptr : &found->second;
}

}  // namespace Tandu::Game
