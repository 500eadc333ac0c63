/*
 * Keeps a slot's list of resting models, passes effects on to its view and finds the way to other
 * slots through the left and right links. A walking model asks for one arc at a time, so a long
 * way is made of hops between neighbours.
 */
#include "level/core/RockSit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "level/core/LevelPeers.h"
#include "level/core/Puppet.h"
#include "level/core/RockSitUI.h"
#include "level/core/RockStack.h"

namespace Tandu::Game {

ENGINE_COMPONENT(RockSit)

void RockSit::OnCreate() {
    // The flag keeps a second call from widening the slot again.
    if (!scaled_) {
        // A wider screen gives the bar wider slots.
        const float ratio = peers::RatioX() / peers::RatioY();
        width *= ratio;
        height *= ratio;
        top *= ratio;
        scaled_ = true;
    }
    if (ownerUI) ownerUI->rockSitInside = engine::Handle<RockSit>(this);
}

glm::vec3 RockSit::Position() const {
    return GetNode().Position();
}
glm::quat RockSit::Rotation() const {
    return GetNode().Rotation();
}
glm::vec3 RockSit::Up() const {
    return GetNode().Up();
}
glm::vec3 RockSit::Right() const {
    return GetNode().Right();
}

void RockSit::OnFill(int effectTP, engine::Handle<Puppet> puppet) {
    if (puppet) sitInPupppetS.push_back(puppet);
    if (ownerUI) ownerUI->OnFill(effectTP);
}

void RockSit::OnPop(engine::Handle<Puppet> puppet) {
    if (ownerUI) ownerUI->OnPop();
    if (puppet) std::erase(sitInPupppetS, puppet);
}

// Stacked models lie 3 units apart: with two below, the model rests 6 above the slot.
glm::vec3 RockSit::getTempRockPos(const Puppet& pp) const {
    const RockStack* stack = RockStack::instance.Get();
    const int below = stack ? stack->getTempSitPPCount(pp) : 0;
    return Position() + glm::vec3(0, 3.0f * static_cast<float>(below), 0);
}

// Follows the links until one is empty, so the chain must not form a ring. The slot itself isn't
// counted.
bool RockSit::IsSitInRight(const RockSit& other) const {
    for (const RockSit* at = rightRockSit.Get(); at; at = at->rightRockSit.Get()) {
        if (at == &other) return true;
    }
    return false;
}

bool RockSit::IsSitInLeft(const RockSit& other) const {
    for (const RockSit* at = leftRockSit.Get(); at; at = at->leftRockSit.Get()) {
        if (at == &other) return true;
    }
    return false;
}

const std::vector<glm::vec3>* RockSit::GetToTargetSitPos(const RockSit& rockSitTarget,
                                                         engine::Handle<RockSit>& nextSit) {
    if (&rockSitTarget == this) return nullptr;
    if (IsSitInRight(rockSitTarget)) {
        nextSit = rightRockSit;
        return rightRockSit ? &curvePosRight : nullptr;
    }
    // A target not found on the right is taken to lie on the left.
    nextSit = leftRockSit;
    return leftRockSit ? &curvePosLeft : nullptr;
}

void RockSit::FlashRockPos() {
    FlashRockPos(Position());
}

void RockSit::FlashRockPos(glm::vec3 pos) {
    for (const auto& puppet : sitInPupppetS) {
        if (!puppet) {
            engine::LogInfo("slot {} holds an empty entry", GetNode().Name());
            continue;
        }
        puppet->SetPosition(pos);
    }
}

// Refuses a model already listed, unlike OnFill, which adds without looking.
bool RockSit::SitIn(engine::Handle<Puppet> puppet) {
    if (std::find(sitInPupppetS.begin(), sitInPupppetS.end(), puppet) != sitInPupppetS.end()) return false;
    sitInPupppetS.push_back(puppet);
    return true;
}

void RockSit::Warning() {
    if (ownerUI) ownerUI->Twinkle();
}

void RockSit::StopWarning() {
    if (ownerUI) ownerUI->StopTwinkle();
}

// The first result is kept, so a call before OnCreate would fix the unwidened size.
float RockSit::GetSizeMin() {
    if (sizeMin < 0) sizeMin = std::min({width, height, top});
    return sizeMin;
}

}  // namespace Tandu::Game
