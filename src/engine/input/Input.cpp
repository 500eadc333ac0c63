/*
 * Queues pointer, text and key events and hands them out frame by frame. BeginFrame clears the
 * last frame's flags, then drains the queue up to the first press, release or key; what follows
 * waits for the next frame. The readers see the state it left until it runs again. The motion
 * values come from a countdown that the Shake key sets.
 */
#include "engine/input/Input.h"

namespace engine {

Input& Input::Get() {
    static Input input;
    return input;
}

void Input::QueuePointer(PointerEvent event, glm::vec2 position) {
    queue_.push_back({.kind = Event::Kind::Pointer, .pointer = event, .position = position});
}

void Input::QueueText(const std::string& text) {
    queue_.push_back({.kind = Event::Kind::Text, .text = text});
}

void Input::QueueKey(Key key) {
    queue_.push_back({.kind = Event::Kind::Key, .key = key});
}

void Input::Reset() {
    *this = Input();
}

namespace {

/// A shake lasts 20 frames, a third of a second, swinging left and right every 4 frames.
constexpr int kShakeFrames = 20;
constexpr int kSwingFrames = 4;
constexpr float kShakeAcceleration = 5.0f;
constexpr float kShakeRotation = 12.0f;
constexpr float kShakeTilt = 0.25f;

}  // namespace

void Input::UpdateMotion() {
    if (shakeFramesLeft_ <= 0) {
        acceleration_ = {0, -1, 0};
        rotationRate_ = glm::vec3(0);
        attitude_ = glm::vec3(0);
        return;
    }
    // Integer division makes the swing: 20 / 4 = 5 is odd, so the first frame takes -1; 19 to 16
    // give 4 and take 1, 15 to 12 give 3 and take -1 again.
    const float side = (shakeFramesLeft_ / kSwingFrames) % 2 == 0 ? 1.0f : -1.0f;
    acceleration_ = {side * kShakeAcceleration, -1, side * kShakeAcceleration * 0.5f};
    rotationRate_ = {0, 0, side * kShakeRotation};
    attitude_ = {0, 0, side * kShakeTilt};
    --shakeFramesLeft_;
}

void Input::BeginFrame() {
    UpdateMotion();
    pressed_ = false;
    released_ = false;
    typed_.clear();
    keyPressed_ = Key::None;
    while (!queue_.empty()) {
        Event event = std::move(queue_.front());
        queue_.pop_front();
        if (event.kind == Event::Kind::Text) {
            typed_ += event.text;
            continue;
        }
        if (event.kind == Event::Kind::Key) {
            keyPressed_ = event.key;
            // UpdateMotion has already run in this frame, so the shake shows from the next one.
            if (event.key == Key::Shake) shakeFramesLeft_ = kShakeFrames;
            return;
        }
        position_ = event.position;
        // A Down while already down counts as a move, and the loop goes on.
        if (event.pointer == PointerEvent::Down && !down_) {
            down_ = pressed_ = true;
            return;
        }
        if (event.pointer == PointerEvent::Up && down_) {
            down_ = false;
            released_ = true;
            return;
        }
    }
}

bool Input::KeyPressed(Key key) const {
    return keyPressed_ == key;
}

}  // namespace engine
