#pragma once

#include <deque>
#include <string>

#include <glm/glm.hpp>

namespace engine {

/// What the player does with pointer and keyboard, gathered once a frame. The mouse is the finger: there is one
/// pointer. Events come from the window or, under the driver, from its commands; either way they are queued and taken
/// one frame at a time, so a press and a release never fall into the same frame.
class Input {
public:
    enum class PointerEvent { Down, Move, Up };
    enum class Key { None, Backspace, Enter, Escape, Shake };

    static Input& Get();

    // Feeding, from the window or the driver. Pixels are from the top left of the logical screen.
    void QueuePointer(PointerEvent event, glm::vec2 position);
    void QueueText(const std::string& text);
    void QueueKey(Key key);
    /// Drops everything, as when a new world starts.
    void Reset();

    /// Takes the queued events for this frame: all moves up to the next press or release, and that one.
    void BeginFrame();

    // Reading, during the frame.
    bool PointerDown() const { return down_; }
    bool PressedThisFrame() const { return pressed_; }
    bool ReleasedThisFrame() const { return released_; }
    glm::vec2 PointerPosition() const { return position_; }
    const std::string& TypedText() const { return typed_; }
    bool KeyPressed(Key key) const;
    bool Idle() const { return queue_.empty(); }

    // The phone's motion sensors. At rest the phone lies still: gravity only, in units of g, and no rotation. A shake
    // (the Shake key) swings both for a third of a second, as a hand would.
    glm::vec3 Acceleration() const { return acceleration_; }
    glm::vec3 RotationRate() const { return rotationRate_; }
    /// The phone's tilt as Euler angles in radians.
    glm::vec3 Attitude() const { return attitude_; }

private:
    struct Event {
        enum class Kind { Pointer, Text, Key } kind;
        PointerEvent pointer = PointerEvent::Move;
        glm::vec2 position{0};
        std::string text;
        Key key = Key::None;
    };

    std::deque<Event> queue_;
    bool down_ = false;
    bool pressed_ = false;
    bool released_ = false;
    glm::vec2 position_{-1, -1};
    std::string typed_;
    Key keyPressed_ = Key::None;
    int shakeFramesLeft_ = 0;
    glm::vec3 acceleration_{0, -1, 0};
    glm::vec3 rotationRate_{0};
    glm::vec3 attitude_{0};

    void UpdateMotion();
};

}  // namespace engine
