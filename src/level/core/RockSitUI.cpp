/*
 * Animates a slot's view: fade, blink, bounce, tremble and the spring that throws models off the
 * slot. The effects are routines that move the view away from initPos and put it back there at the
 * end, so initPos must be taken while the view is at rest. The spring outranks the two fill
 * effects, which don't start while springEffectBoomCoring is set. Its points and curves are worked
 * out beforehand, together with the neighbouring views, and its progress can be read from
 * combineEffectSpringState.
 */
#include "level/core/RockSitUI.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockSit.h"
#include "level/core/RockStack.h"

namespace Tandu::Game {

ENGINE_COMPONENT(RockSitUI)

namespace {

// Effects advance by this much per frame whatever the frame's real length, so their speeds are per
// 50 frames.
constexpr float kFrameStep = 0.02f;
constexpr float kSpringStep = 0.17f;
constexpr float kMiddleStep = 0.1f;
constexpr float kTextureWaitSeconds = 3;

// A count of 5 gives 2, and 7 gives 4.
int HalfToEven(int count) {
    // count / 2 rounded half to even.
    const int half = count / 2;
    if (count % 2 == 0) return half;
    return (half % 2 == 0) ? half : half + 1;
}

}  // namespace

glm::vec3 RockSitUI::ViewPosition() const {
    return GetNode().Position();
}
void RockSitUI::SetViewPosition(glm::vec3 position) {
    GetNode().SetPosition(position);
}

float RockSitUI::FadeAlpha() const {
    return rawImageFade ? rawImageFade->colour.a : fade_;
}
// The value is kept in fade_ as well, so it survives without an overlay image and can be applied
// again on enabling. A tile has no overlay to fade; it blends from its own colour to the glow and
// stays opaque.
void RockSitUI::SetFadeAlpha(float alpha) {
    fade_ = alpha;
    if (rawImageFade) rawImageFade->colour.a = alpha;
    if (pictureFade) pictureFade->colour.a = alpha;
    if (tile) {
        const float t = std::clamp(alpha, 0.0f, 1.0f);
        tile->tint = {tileColour.r + (glowColour.r - tileColour.r) * t,
                      tileColour.g + (glowColour.g - tileColour.g) * t,
                      tileColour.b + (glowColour.b - tileColour.b) * t, 1};
    }
}

void RockSitUI::OnEnable() {
    if (tile) SetFadeAlpha(fade_);
    if (initPending_) {
        initPending_ = false;
        StartRoutine(InitBoomThrowUpPosRoutine());
    }
    if (!firstEnable) return;
    firstEnable = false;
    if (!rawImage) {
        if (auto* image = GetNode().Find<engine::Image>()) rawImage = engine::Handle<engine::Image>(image);
    }
    StartRoutine(TextureSetUp());
}

// Waits for the textures and the level, then picks the slot's pictures by index and level kind.
// The final count is reached for other level kinds too, and when pictures are lacking.
engine::Routine RockSitUI::TextureSetUp() {
    const auto ready = [] {
        PupeManager* manager = PupeManager::instance.Get();
        return peers::SlotTexturesReady() && manager && manager->loadDone;
    };
    co_await engine::Until(ready);
    PupeManager* manager = PupeManager::instance.Get();
    const int kind = manager ? manager->LoadTp : -1;
    peers::SlotTextures set;
    const bool themed = kind == PupeManager::kMainLine || kind == PupeManager::kGoose;
    if (themed) {
        // Measured in real time, so a paused or slowed game clock can't stretch the wait. After
        // three seconds whatever has arrived is used, and an empty name leaves the present
        // picture.
        const double until = engine::World::Current().GetClock().RealTime() + kTextureWaitSeconds;
        set = peers::SlotTexturesOf(index, kind);
        while ((set.zcTex.empty() || set.lrTex.empty()) && engine::World::Current().GetClock().RealTime() < until) {
            co_await engine::NextFrame();
            set = peers::SlotTexturesOf(index, kind);
        }
        if (rawImage && !set.zcTex.empty()) rawImage->sprite = set.zcTex;
        defaultTex = set.zcTex.empty() ? defaultTex : set.zcTex;
        // The slot whose index equals kSlots gets the warning picture as its overlay.
        const std::string& overlay = index == RockStack::kSlots ? set.warningTex : set.lrTex;
        if (rawImageFade && !overlay.empty()) rawImageFade->sprite = overlay;
        if (picture && !set.zcTex.empty()) {
            picture->sprite = set.zcTex;
            tileColour = printedTileColour;
            SetFadeAlpha(fade_);
        }
        if (pictureFade && !overlay.empty()) pictureFade->sprite = overlay;
    }
    peers::CountSlotTextureSetUp();
}

void RockSitUI::InitBoomThrowUpPos() {
    StartRoutine(InitBoomThrowUpPosRoutine());
}

engine::Routine RockSitUI::InitBoomThrowUpPosRoutine() {
    initCombinePosInfoDone = false;
    co_await engine::NextFrame();
    // RockSit::OnCreate fills this link. If it is still empty after the frame's wait, no points
    // are built.
    RockSit* sit = rockSitInside.Get();
    if (!sit) {
        combineEffectSpringState = -1;
        co_return;
    }
    const glm::vec3 p = ViewPosition();
    const glm::vec3 u = GetNode().Up();
    const glm::vec3 s = sit->Position();
    const glm::vec3 us = sit->Up();
    const glm::vec3 rs = sit->Right();
    const float h = sit->height;
    const float w = sit->width;
    initPos = p;
    combineDownPosThis = p - 0.375f * h * u;
    combineLeftUpPos = s + 0.13f * h * us - 1.35f * w * rs;
    combineRightUpPos = s + 0.13f * h * us + 1.35f * w * rs;
    combineMidUpPos = s + 1.6f * h * us;
    thisUpPosToThrowBoom = p + 0.2f * h * u;
    thisRockSitUpPosToThrowBoom = s + 0.2f * h * us;
    // Must be set before the waits below: neighbours wait for each other's points, and if the flag
    // came after the curves, both would wait for ever.
    initCombinePosInfoDone = true;
    if (sit->leftRockSit && sit->leftRockSit->ownerUI) {
        const engine::Handle<RockSitUI> left = sit->leftRockSit->ownerUI;
        const auto built = [left] { return !left || left->initCombinePosInfoDone; };
        co_await engine::Until(built);
        if (left) {
            // The curve used for direction 1 ends above the slot linked as left, the one for -1
            // above the slot linked as right. The neighbour's end point is read here, hence the
            // wait for it.
            rightUpCurvePos =
                RockStack::GetACurvePos(thisRockSitUpPosToThrowBoom, left->combineMidUpPos, combineRightUpPos, 0.06f);
            rightUpCurvePosMidIndex = HalfToEven(static_cast<int>(rightUpCurvePos.size()));
        }
    }
    if (sit->rightRockSit && sit->rightRockSit->ownerUI) {
        const engine::Handle<RockSitUI> right = sit->rightRockSit->ownerUI;
        const auto built = [right] { return !right || right->initCombinePosInfoDone; };
        co_await engine::Until(built);
        if (right) {
            leftUpCurvePos =
                RockStack::GetACurvePos(thisRockSitUpPosToThrowBoom, right->combineMidUpPos, combineLeftUpPos, 0.08f);
            leftUpCurvePosMidIndex = HalfToEven(static_cast<int>(leftUpCurvePos.size()));
        }
    }
    combineEffectSpringState = -1;
}

// Effect 1 is a tremble, which gives way to any movement already running. Effect 0 is a bounce,
// which restarts itself if one is under way.
void RockSitUI::OnFill(int effectTP) {
    if (!rawImage) {
        if (auto* image = GetNode().Find<engine::Image>()) rawImage = engine::Handle<engine::Image>(image);
    }
    // A zero position stands for "not taken yet"; the effects need a resting place to return to.
    if (initPos == glm::vec3(0)) initPos = ViewPosition();
    if (needFlash) {
        StartRoutine(Flash(5, 3));
    } else if (rawImage && !defaultTex.empty()) {
        rawImage->sprite = defaultTex;
    }
    if (effectTP == 1) {
        if (!springEffectBoomCoring && !springEffectFillCoring && !trembleCor_) trembleCor_ = StartRoutine(Tremble(3));
    } else if (effectTP == 0) {
        if (!springEffectBoomCoring) {
            springEffectFillCoring = true;
            if (fillCor_) StopRoutine(fillCor_);
            fillCor_ = StartRoutine(Bounce(5));
        }
    }
}

// With 5 and 3 the overlay gains 0.1 a frame up to about half, then loses 0.06 a frame and is gone
// after about nine more.
engine::Routine RockSitUI::Flash(float up, float down) {
    float a = FadeAlpha();
    while (a < 0.5f) {
        a += up * kFrameStep;
        SetFadeAlpha(a);
        co_await engine::NextFrame();
    }
    while (a > 0) {
        a -= down * kFrameStep;
        SetFadeAlpha(std::max(a, 0.0f));
        co_await engine::NextFrame();
    }
}

// Swings down and up with shrinking travel and speed. From 5 the travel goes to 4 and 3.2, and
// 2.56 ends it, so there are three swings.
engine::Routine RockSitUI::Bounce(float travel) {
    float m = travel;
    float moved = 0;
    float rate = 200;
    float direction = 1;
    while (m > 3) {
        while (moved < m) {
            MoveDown(rate * kFrameStep * direction);
            moved += rate * kFrameStep;
            if (rockSitInside) rockSitInside->FlashRockPos();
            co_await engine::NextFrame();
        }
        m *= 0.8f;
        direction = -direction;
        // The distance covered is negated, so the next swing first makes up the way back. After 8
        // down, it counts from -8 to past 4.
        moved = -moved;
        rate *= 0.8f;
    }
    // The swings overshoot by uneven amounts, so the view is set back exactly; without this, it
    // would drift with repeated fills.
    SetViewPosition(initPos);
    springEffectFillCoring = false;
    fillCor_ = {};
}

// Works like Bounce with smaller travel: from 3 down to below 1 takes five swings. Clearing the
// handle at the end lets OnFill start the next one.
engine::Routine RockSitUI::Tremble(float travel) {
    float m = travel;
    float moved = 0;
    float step = 4;
    float direction = 1;
    while (m > 1) {
        while (moved < m) {
            MoveDown(step * direction);
            moved += step;
            co_await engine::NextFrame();
        }
        m *= 0.8f;
        direction = -direction;
        moved = -moved;
        step *= 0.8f;
    }
    SetViewPosition(initPos);
    trembleCor_ = {};
}

void RockSitUI::MoveDown(float distance) {
    // In the canvas's own units, along the view's own down.
    engine::Node& node = GetNode();
    node.SetLocalPosition(node.LocalPosition() + node.LocalRotation() * glm::vec3(0, -distance * unitsPerPixel, 0));
}

void RockSitUI::OnPop() {
    if (!rawImage) {
        if (auto* image = GetNode().Find<engine::Image>()) rawImage = engine::Handle<engine::Image>(image);
    }
    if (initPos == glm::vec3(0)) initPos = ViewPosition();
    if (rawImage && !defaultTex.empty() && rawImage->sprite != defaultTex) rawImage->sprite = defaultTex;
    if (picture && !defaultTex.empty()) picture->sprite = defaultTex;
    // The blink stops but stays remembered until StopTwinkle clears the overlay.
    if (twinkleCor) StopRoutine(twinkleCor);
}

// One blink at a time. After OnPop has halted it, it can't start again until StopTwinkle has
// cleared the memory of it.
void RockSitUI::Twinkle() {
    if (twinkleRemembered_) return;
    twinkleRemembered_ = true;
    twinkleCor = StartRoutine(TwinkleRoutine(2, 2));
}

engine::Routine RockSitUI::TwinkleRoutine(float up, float down) {
    float direction = 1;
    float speed = up;
    float a = FadeAlpha();
    while (true) {
        // Turns round once the value has left the range from 0 to 1; the overlay itself gets the
        // clamped value. At 0.04 a frame, one way takes about 25 frames.
        if (a > 1 || a < 0) {
            direction = -direction;
            speed = direction > 0 ? up : down;
        }
        a += speed * kFrameStep * direction;
        SetFadeAlpha(std::clamp(a, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

void RockSitUI::StopTwinkle() {
    if (!twinkleRemembered_) return;
    if (twinkleCor) StopRoutine(twinkleCor);
    SetFadeAlpha(0);
    twinkleCor = {};
    twinkleRemembered_ = false;
}

// While a spring runs, a further call just adds its model to the list; the running routine keeps
// the direction it began with.
void RockSitUI::SpringEffect(int dir, engine::Handle<Puppet> puppet) {
    throw2BoomPuppetS.emplace_back(dir, puppet);
    if (springEffectBoomCoring) return;
    combineEffectSpringState = 0;
    springEffectBoomCoring = true;
    StartRoutine(SpringRoutine(dir));
}

void RockSitUI::PlaceModelsAtSlot() {
    if (!rockSitInside) return;
    const glm::vec3 at = rockSitInside->Position();
    for (const auto& [direction, puppet] : throw2BoomPuppetS) {
        if (puppet) puppet->SetPosition(at);
    }
}

// The view sinks for six frames, rises past its resting place for six, and then the models fly
// off. The state tells how far it is: 0 sinking, 1 rising, 2 thrown, 3 past the middle, 4 arrived.
engine::Routine RockSitUI::SpringRoutine(int dir) {
    float p = 0;
    while (p < 1) {
        p += kSpringStep;
        SetViewPosition(glm::mix(initPos, combineDownPosThis, std::clamp(p, 0.0f, 1.0f)));
        PlaceModelsAtSlot();
        co_await engine::NextFrame();
    }
    combineEffectSpringState = 1;
    // Six steps of 0.17 make 1.02, which the clamp cuts to 1, so the view reaches the upper point
    // on the sixth frame.
    p = kSpringStep;
    for (int step = 0; step < 6; ++step) {
        SetViewPosition(glm::mix(combineDownPosThis, thisUpPosToThrowBoom, std::clamp(p, 0.0f, 1.0f)));
        PlaceModelsAtSlot();
        p += kSpringStep;
        co_await engine::NextFrame();
    }
    // Runs alongside the throw, so the view settles while the models are in the air.
    StartRoutine(ReturnRoutine());
    combineEffectSpringState = 2;
    const auto throwAlong = [this](int direction, const glm::vec3& point) {
        for (const auto& [d, puppet] : throw2BoomPuppetS) {
            if (d == direction && puppet) puppet->SetPosition(point);
        }
    };
    if (dir == 1 || dir == -1) {
        // Copied because the loop waits between points, and InitBoomThrowUpPosRoutine may replace
        // the curve meanwhile. An empty curve goes straight to state 4.
        const std::vector<glm::vec3> curve = dir == 1 ? rightUpCurvePos : leftUpCurvePos;
        const int mid = dir == 1 ? rightUpCurvePosMidIndex : leftUpCurvePosMidIndex;
        for (int j = 0; j < static_cast<int>(curve.size()); ++j) {
            throwAlong(dir, curve[static_cast<std::size_t>(j)]);
            if (j == mid) combineEffectSpringState = 3;
            co_await engine::NextFrame();
        }
        combineEffectSpringState = 4;
    } else if (dir == 0) {
        p = kMiddleStep;
        // Nine frames, from 0.1 to about 0.9, so the last step leaves the models just short of the
        // upper point.
        while (p < 1) {
            throwAlong(0, glm::mix(thisRockSitUpPosToThrowBoom, combineMidUpPos, std::clamp(p, 0.0f, 1.0f)));
            if (p > 0.5f) combineEffectSpringState = 3;
            p += kMiddleStep;
            co_await engine::NextFrame();
        }
        combineEffectSpringState = 4;
    }
    springEffectBoomCoring = false;
    // Emptied together with the flag, so the next call starts a new spring with its own models.
    throw2BoomPuppetS.clear();
}

engine::Routine RockSitUI::ReturnRoutine() {
    float p = kSpringStep;
    for (int step = 0; step < 6; ++step) {
        SetViewPosition(glm::mix(thisUpPosToThrowBoom, initPos, std::clamp(p, 0.0f, 1.0f)));
        p += kSpringStep;
        co_await engine::NextFrame();
    }
    // Sets the resting place exactly, whatever rounding the steps left.
    SetViewPosition(initPos);
}

}  // namespace Tandu::Game
