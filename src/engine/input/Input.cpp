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

void Input::BeginFrame() {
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
            return;
        }
        position_ = event.position;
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
