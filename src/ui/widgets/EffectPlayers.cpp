/*
 * Drives small interface effects: sprite sequences that run as routines, a tip and a particle
 * effect behind UIEffectMgr, and an image whose length follows a ratio. PlayAnim runs through its
 * sprites once and reports the end through a promise, while Flip loops.
 */
#include "ui/widgets/EffectPlayers.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/SimpleEventManager.h"

ENGINE_COMPONENT(updateSpriteAnimLogic)
ENGINE_COMPONENT(Coinitem)
ENGINE_COMPONENT(UIEffectMgr)
ENGINE_COMPONENT(ImageFlashLine)

using Qv::RDCenter::MessageCallback;
using Qv::RDCenter::MessageType;
using Qv::RDCenter::SimpleEventManager;

engine::Promise<> updateSpriteAnimLogic::PlayAnim(float curFrameDurtion) {
    image = engine::Handle<engine::Image>(GetNode().Find<engine::Image>());
    engine::Promise<> done;
    StartRoutine(Frames(curFrameDurtion, done));
    return done;
}

engine::Routine updateSpriteAnimLogic::Frames(float curFrameDurtion, engine::Promise<> done) {
    index = 0;
    for (; index < static_cast<int>(sprites.size()); ++index) {
        if (image) image->sprite = sprites[static_cast<std::size_t>(index)];
        // The wait follows each sprite, so the last one also gets its full time before the promise
        // resolves: 4 sprites at 0.1 seconds take about 0.4. An empty list resolves without
        // waiting.
        co_await engine::RealSeconds(curFrameDurtion);
    }
    done.Resolve();
}

void Coinitem::OnEnable() {
    index = 0;
    // Nothing to flip through: an empty list shows nothing rather than reading past its end.
    if (!sprites.empty()) StartRoutine(Flip());
}

engine::Routine Coinitem::Flip() {
    for (;;) {
        if (images) images->sprite = sprites[static_cast<std::size_t>(index)];
        // Wraps around, so three sprites run 0, 1, 2, 0. The remainder needs a non-empty list,
        // which OnEnable checks before starting the routine.
        index = (index + 1) % static_cast<int>(sprites.size());
        co_await engine::Seconds(kFrameSeconds);
    }
}

void UIEffectMgr::Start() {
    if (fx_IconEnt_lizi) fx_IconEnt_lizi->SetActive(false);
    SimpleEventManager::instance().On(MessageType::GAME_SHOWTIP, MessageCallback::Bind(this, &UIEffectMgr::OnShowTip));
}

void UIEffectMgr::OnDestroy() {
    // The callback is bound anew here, so object and method have to match the pair registered in
    // Start.
    SimpleEventManager::instance().Off(MessageType::GAME_SHOWTIP, MessageCallback::Bind(this, &UIEffectMgr::OnShowTip));
}

void UIEffectMgr::ShowTip(const std::string& val, float time) {
    if (_TxtTip) _TxtTip->Log(val, time);
}

void UIEffectMgr::OnShowTip(const std::any& msg) {
    std::string text;
    if (const auto* value = std::any_cast<std::string>(&msg)) text = *value;
    if (const auto* literal = std::any_cast<const char*>(&msg)) text = *literal;
    ShowTip(text, kTipSeconds);
}

void UIEffectMgr::PlayIconEntEff(const glm::vec3& pos_w) {
    if (!fx_IconEnt_lizi) return;
    fx_IconEnt_lizi->SetActive(true);
    // Placed before Play, so that the effect starts at the new position.
    fx_IconEnt_lizi->SetPosition(pos_w);
    if (auto* particles = fx_IconEnt_lizi->FindInChildren<engine::ParticleEmitter>()) particles->Play();
}

void ImageFlashLine::Start() {
    rectT = engine::Handle<engine::UiRect>(GetNode().Find<engine::UiRect>());
    if (rectT) defaultLength = rectT->Extent()[axisSet == 0 ? 0 : 1];
}

void ImageFlashLine::Flash(float ratio) {
    if (!rectT) return;
    glm::vec2 size = rectT->Extent();
    // Scales the length measured in Start, not the current one, so calls do not compound: from
    // 200, a ratio of 0.5 gives 100 and a later 0.25 gives 50.
    size[axisSet == 0 ? 0 : 1] = defaultLength * ratio;
    rectT->SetSize(size);
}
