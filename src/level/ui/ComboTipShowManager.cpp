/*
 * Shows the feedback for combos: floating tips that are pooled per colour, and gauges that read
 * RockStack's combo state every frame. A tip request goes to ComboTipShowManager::Show, which
 * reuses a pooled tip or clones a prefab; the tip then plays its own routine and hands itself back
 * through Collect. The gauges keep no combo state of their own, so they follow whatever RockStack
 * reports at that moment.
 */
#include "level/ui/ComboTipShowManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "level/core/RockStack.h"
#include "level/ui/LevelUiKit.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenImgCol.h"
#include "ui/widgets/TweenScale.h"

namespace Tandu::Game {

ENGINE_COMPONENT(ComboTipShowManager)
ENGINE_COMPONENT(ComboTipShow)
ENGINE_COMPONENT(ComboTIpUI)
ENGINE_COMPONENT(ComboProcessShower)
ENGINE_COMPONENT(FlatteryTipShower)

namespace {

constexpr float kSpeed = 5;
constexpr int kElectricFromCombo = 7;

/// Fades every colour tween below a node in 1 / speed seconds.
void FadeChildren(engine::Node& root, std::vector<engine::Handle<TweenImgCol>>& tweens) {
    // The list doubles as a cache: the tree is searched only while it is empty, so a caller that
    // wants a fresh search clears it first.
    if (tweens.empty())
        for (auto* tween : root.FindAllInChildren<TweenImgCol>(true)) tweens.emplace_back(tween);
    for (const auto& handle : tweens) {
        TweenImgCol* tween = handle.Get();
        if (!tween) continue;
        // Makes sure that entry 0 exists before the next line writes it; a fade thus lasts 1 / 5 =
        // 0.2 seconds whatever time the tween was set up with.
        if (tween->stateTimeS.empty()) tween->stateTimeS.push_back(1 / kSpeed);
        tween->stateTimeS[0] = 1 / kSpeed;
        tween->Play();
    }
}

}  // namespace

void ComboTipShowManager::OnCreate() {
    // The first manager bound keeps the slot and a later one destroys itself. OnDestroy therefore
    // clears the slot only if it holds this very object, so a rejected duplicate cannot unbind the
    // real one.
    if (ComboTipShowManager* bound = instance.Get(); bound && bound != this) {
        engine::LogWarning("ComboTipShowManager: {} is bound, {} removes itself", bound->GetNode().Name(),
                           GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<ComboTipShowManager>(this);
}

void ComboTipShowManager::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

// The colour asked for picks the pool here, while Collect picks it by the tip's own tp. Each
// prefab's tp must therefore match its colour, or its clones return to another colour's pool.
void ComboTipShowManager::Show(int comboTp, int num) {
    std::vector<engine::Handle<ComboTipShow>>* pool = nullptr;
    engine::Node* prefab = nullptr;
    switch (comboTp) {
        case 2:
            pool = &comboTipColfuPool;
            prefab = comboTipColFuPrefab.Get();
            break;
        case 1:
            pool = &comboTipYellowPool;
            prefab = comboTipYellowPrefab.Get();
            break;
        case 0:
            pool = &comboTipWhitePool;
            prefab = comboTipWhitePrefab.Get();
            break;
        default:
            return;
    }
    // Pooled tips can be destroyed while they wait, so dead handles are dropped first; after that
    // the front entry can be used without a check.
    std::erase_if(*pool, [](const engine::Handle<ComboTipShow>& tip) { return !tip; });
    if (!pool->empty()) {
        engine::Handle<ComboTipShow> tip = pool->front();
        // A tip leaves the pool while it plays, so a second request in that time gets another tip
        // or a new clone instead of restarting this one.
        pool->erase(pool->begin());
        tip->GetNode().SetActive(true);
        tip->Show(num);
        return;
    }
    if (!prefab) return;
    engine::Handle<engine::Node> copy = engine::Clone(*prefab, engine::Handle<engine::Node>(&GetNode()));
    copy->SetActive(true);
    if (auto* tip = copy->Find<ComboTipShow>()) tip->Show(num);
}

void ComboTipShowManager::Collect(ComboTipShow& tip) {
    switch (tip.tp) {
        case 2:
            comboTipColfuPool.emplace_back(&tip);
            break;
        case 1:
            comboTipYellowPool.emplace_back(&tip);
            break;
        case 0:
            comboTipWhitePool.emplace_back(&tip);
            break;
        default:
            break;
    }
}

void ComboTipShow::Show(int num) {
    if (NumImgTipCom* number = _NumImgTipCom.Get()) number->Show(num);
    StartRoutine(Play());
}

// The first run records the resting position and a target 100 units above it. Later runs go back
// to that position, since the previous rise left the node at the target.
engine::Routine ComboTipShow::Play() {
    if (!inited) {
        originPos = GetNode().LocalPosition();
        destPos = originPos + glm::vec3(0, 100, 0);
        inited = true;
    } else {
        levelui::PlaceLocal(GetNode(), originPos);
    }
    if (_TweenScale) _TweenScale->Play();
    while (_TweenScale && _TweenScale->tweening && _TweenScale->curState < 2) co_await engine::NextFrame();
    co_await engine::Seconds(0.25f);
    // Emptied so that FadeChildren collects the tweens below this node anew on each showing.
    _TweenImgCols.clear();
    FadeChildren(GetNode(), _TweenImgCols);
    co_await engine::NextFrame();
    for (float p = 0; p < 1;) {
        // Each frame adds about 0.1, so the rise takes about ten frames, counted in frames and not
        // in seconds. The last step can pass 1, which the clamp below holds at destPos.
        p += kSpeed * 0.02f;
        levelui::PlaceLocal(GetNode(), glm::mix(originPos, destPos, std::clamp(p, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    Reuse(0);
}

void ComboTipShow::Reuse(float time) {
    if (time > 0) {
        StartRoutine(ReuseAfter(time));
        return;
    }
    // Collect files the tip under its tp before the node goes inactive; without a manager the tip
    // is merely hidden.
    if (ComboTipShowManager* manager = ComboTipShowManager::instance.Get()) manager->Collect(*this);
    GetNode().SetActive(false);
}

engine::Routine ComboTipShow::ReuseAfter(float time) {
    co_await engine::Seconds(time);
    Reuse(0);
}

void ComboTIpUI::Start() {
    if (!rectTransform)
        if (auto* rect = GetNode().Find<engine::UiRect>()) rectTransform = engine::Handle<engine::UiRect>(rect);
}

void ComboTIpUI::OnUpdate() {
    FlashCombo2();
}

void ComboTIpUI::FlashCombo2() {
    Draw(false);
}

void ComboTIpUI::FlashCombo1() {
    Draw(true);
}

// Scales the time left to the section of the bar that the current reward state covers. With the
// default sizes, state 1 and ratio 0.5 give a fill of 0.5 * 0.66 = 0.33 or a length of 0.5 * 320 =
// 160; from state 3 on the ratio covers the full bar. Without a running combo nothing is touched
// and the last picture stays.
void ComboTIpUI::Draw(bool hideMarksAtEnd) {
    RockStack* bar = RockStack::instance.Get();
    if (!bar || bar->combo <= 0) return;
    const float r = bar->GetComboTimeRatio();
    const int state = bar->hadTriggerComboSystemState;
    float amount = r, length = r * MaxHeight;
    auto marks = [&](bool big, bool rocket, bool star) {
        if (rocketBigObj) rocketBigObj->SetActive(big);
        if (rocketUIObj) rocketUIObj->SetActive(rocket);
        if (starUIObj) starUIObj->SetActive(star);
    };
    if (state <= 0) {
        marks(true, true, true);
        amount = r * rocketHAmount;
        length = r * rocketH;
    } else if (state == 1) {
        marks(true, false, true);
        amount = r * rocketBigHAmount;
        length = r * rocketBigH;
    } else if (state == 2) {
        marks(false, false, true);
        amount = r * starAmount;
        length = r * starH;
    } else if (hideMarksAtEnd) {
        // Only FlashCombo1 asks for this; through FlashCombo2, which runs every frame, the marks
        // keep their last state from state 3 on.
        marks(false, false, false);
    }
    // An image with a fill takes precedence; the rectangle is resized only when there is none.
    if (engine::Image* fill = processImg.Get()) {
        fill->fillAmount = amount;
    } else if (engine::UiRect* rect = rectTransform.Get()) {
        if (AxisT == Axis::Horizontal)
            rect->sizeDelta.x = length;
        else
            rect->sizeDelta.y = length;
    }
}

void ComboProcessShower::OnUpdate() {
    RockStack* bar = RockStack::instance.Get();
    if (!bar || !process360) return;
    if (bar->combo <= 0) {
        process360->fillAmount = 0;
        return;
    }
    process360->fillAmount = bar->GetComboTimeRatio();
    if (bar->hadTriggerComboSystemState < 3) {
        // Below state 3 exactly one of the two pictures shows: the rocket up to a combo of 6, the
        // electric one from 7.
        const bool electric = bar->combo >= kElectricFromCombo;
        if (electricalImgObj) electricalImgObj->SetActive(electric);
        if (rocketImgObj) rocketImgObj->SetActive(!electric);
    } else {
        if (electricalImgObj) electricalImgObj->SetActive(false);
        if (rocketImgObj) rocketImgObj->SetActive(false);
    }
}

// Play ends by deactivating the node, so each new activation starts the whole show again.
void FlatteryTipShower::OnEnable() {
    StartRoutine(Play());
}

engine::Routine FlatteryTipShower::Play() {
    if (_TweenScale) _TweenScale->Play();
    while (_TweenScale && _TweenScale->tweening) co_await engine::NextFrame();
    co_await engine::Seconds(0.25f);
    FadeChildren(GetNode(), _TweenImgCols);
    GetNode().SetActive(false);
}

}  // namespace Tandu::Game
