/*
 * Drives a clip player through one play of a named clip. The public Play calls find the player and
 * subscribe to its events, then start a routine that waits a frame, begins the clip, sleeps for
 * its length and applies the end visibility. Callbacks run between those steps and may destroy the
 * player, so its handle is tested again after them.
 */
#include "ui/widgets/TrellisGraphicPlay.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Graphic.h"

ENGINE_COMPONENT(TrellisGraphicPlay)

void TrellisGraphicPlay::SetGraphicEnabled(engine::ClipPlayer& graphic, bool enabled) {
    graphic.SetEnabled(enabled);
    for (engine::Graphic* picture : graphic.GetNode().FindAllInChildren<engine::Graphic>(true)) {
        picture->SetEnabled(enabled);
    }
}

void TrellisGraphicPlay::Start() {
    // A player assigned beforehand keeps its visibility here, and Prepare subscribes to it at the
    // first play.
    if (skeletonGraphic) return;
    skeletonGraphic = engine::Handle<engine::ClipPlayer>(GetNode().FindInChildren<engine::ClipPlayer>());
    if (!skeletonGraphic) return;
    SetGraphicEnabled(*skeletonGraphic, defaultState);
    Subscribe();
}

void TrellisGraphicPlay::OnDestroy() {
    onEvent = nullptr;
    // Removes the listener from the player it was added to, which may no longer be the one in
    // `skeletonGraphic`.
    if (_subscribed) _subscribed->events.Remove(_eventListener);
    _subscribed = {};
}

void TrellisGraphicPlay::Subscribe() {
    // Already listening to this player: a second listener would report its events twice.
    if (!skeletonGraphic || _subscribed == skeletonGraphic) return;
    if (_subscribed) _subscribed->events.Remove(_eventListener);
    _subscribed = skeletonGraphic;
    _eventListener = skeletonGraphic->events.Add(*this, [this](const engine::ClipEvent& event) {
        if (onEvent && skeletonGraphic) onEvent(std::string(skeletonGraphic->CurrentClip()), event);
    });
}

bool TrellisGraphicPlay::Prepare(bool includeInactive) {
    if (!skeletonGraphic) {
        skeletonGraphic =
            engine::Handle<engine::ClipPlayer>(GetNode().FindInChildren<engine::ClipPlayer>(includeInactive));
    }
    Subscribe();
    return static_cast<bool>(skeletonGraphic);
}

void TrellisGraphicPlay::Play(glm::vec3 pos) {
    if (!Prepare(true)) return;
    SetGraphicEnabled(*skeletonGraphic, true);
    GetNode().SetPosition(pos);
    StartRoutine(PlayOnce(defaultState));
}

void TrellisGraphicPlay::Play(bool playEndState) {
    if (!Prepare(true)) return;
    StartRoutine(PlayOnce(playEndState));
}

void TrellisGraphicPlay::Play(bool playEndState, float ratio) {
    if (!Prepare(true)) return;
    SetGraphicEnabled(*skeletonGraphic, true);
    // The clamp keeps both waits of the routine from being negative.
    StartRoutine(PlayWithRatio(playEndState, std::clamp(ratio, 0.0f, 1.0f)));
}

float TrellisGraphicPlay::Duration() const {
    const float speed = skeletonGraphic->speed;
    const std::string_view current = skeletonGraphic->CurrentClip();
    // Falls back to the requested clip when the player names no current one.
    float length = skeletonGraphic->LengthOf(current.empty() ? std::string_view(actN) : current);
    // A clip of 2 s at speed 2 lasts 1 s. Speed 0 is left out to avoid dividing by zero.
    if (speed != 0 && speed != 1) length /= speed;
    return length;
}

bool TrellisGraphicPlay::Begin() {
    if (onPlayStart) onPlayStart();
    // Tested after the start callback, which may have destroyed the player.
    if (!skeletonGraphic) return false;
    skeletonGraphic->Play(actN);
    return true;
}

engine::Routine TrellisGraphicPlay::PlayOnce(bool endState) {
    // A stopped animation would never end: nothing is played and nothing is called.
    if (skeletonGraphic->speed <= 0) co_return;
    co_await engine::EndOfFrame();
    if (!Begin()) co_return;
    co_await engine::Seconds(Duration());
    if (onPlayDone) onPlayDone();
    if (skeletonGraphic) SetGraphicEnabled(*skeletonGraphic, endState);
}

engine::Routine TrellisGraphicPlay::PlayWithRatio(bool endState, float ratio) {
    if (skeletonGraphic->speed <= 0) co_return;
    co_await engine::EndOfFrame();
    if (!Begin()) co_return;
    // Measured once, so that the two waits add up to the whole: 2 s at ratio 0.25 waits 0.5 s,
    // then 1.5 s.
    const float duration = Duration();
    co_await engine::Seconds(duration * ratio);
    if (onPlayRatioEnd) onPlayRatioEnd();
    co_await engine::Seconds(duration * (1 - ratio));
    if (onPlayDone) onPlayDone();
    if (skeletonGraphic) SetGraphicEnabled(*skeletonGraphic, endState);
}
