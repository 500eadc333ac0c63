#include "meta/castle/StarCollect.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleViewTipControl.h"
#include "storage/UserDataManager.h"

ENGINE_COMPONENT(StartCollectStarTip)
ENGINE_COMPONENT(CollectorStarBit)

namespace {

constexpr float kTickPause = 0.93f;
constexpr float kHandStepSeconds = 0.01f;
constexpr int kHandSteps = 7;
constexpr float kHandStepDegrees = 12.857142f;

}  // namespace

long long StartCollectStarTip::Left(long long startTime, long long now) {
    return std::max(0LL, startTime + kCollectionSeconds - now);
}

long long StartCollectStarTip::Tick(long long left) {
    return left <= 0 ? kCollectionSeconds : left - 1;
}

void StartCollectStarTip::Start() {
    castle::OnTap(okBtn, *this, [this] { OnClick(); });
}

void StartCollectStarTip::OnEnable() {
    const long long now = engine::World::Current().GetClock().WallClockSeconds();
    const long long left = Left(static_cast<long long>(UserDataManager::Instance().collectionStartTime), now);
    if (timeTxt) timeTxt->text = castle::Hms(left);
    StartRoutine(FlashTimeTxtCor(left));
}

engine::Routine StartCollectStarTip::FlashTimeTxtCor(long long left) {
    float angle = 0;
    while (true) {
        co_await engine::RealSeconds(kTickPause);
        for (int step = 0; step < kHandSteps; ++step) {
            angle -= kHandStepDegrees;
            if (angle <= -360) angle += 360;
            if (clockDir) clockDir->SetLocalEuler({0, 0, angle});
            co_await engine::RealSeconds(kHandStepSeconds);
        }
        left = Tick(left);
        if (timeTxt) timeTxt->text = castle::Hms(left);
    }
}

void StartCollectStarTip::OnClick() {
    auto* manager = CastleBuilding::UIManager::instance();
    // The mask goes first: the level start that follows shows its own dialog over it.
    if (manager && manager->_CastleViewTipControl) manager->_CastleViewTipControl->TurnMask(false);
    if (manager && manager->_CastleBuildMenuControl) manager->_CastleBuildMenuControl->CastleInClick();
    GetNode().SetActive(false);
}

void CollectorStarBit::Start() {
    castle::OnTap(engine::Handle<engine::Node>(&GetNode()), *this, [this] { OnClick(); });
}

void CollectorStarBit::OnClick() {
    // Taken first: an action may add another.
    const auto actions = onClickAct;
    for (const auto& action : actions)
        if (action) action();
}
