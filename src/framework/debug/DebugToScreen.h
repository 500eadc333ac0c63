#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/PointerReceivers.h"
#include "framework/base/StageSingleton.h"

namespace engine {
class Node;
class ScrollView;
class UiRect;
}  // namespace engine

namespace Qv::RDCenter {

/// Collects numbered messages from any thread for an on-screen message window.
class DebugToScreen : public StageSingleton<DebugToScreen> {
public:
    static constexpr float kLineHeight = 28;
    static constexpr float kButtonHeight = 48;

    /// Appends " i = N message", N counting from 0; dropped while paused.
    static void PostException(std::string_view message);
    static std::vector<std::string> Messages();
    static void Clear();
    static void TogglePause();
    static bool IsPaused();

    /// The window's place on the screen from the top left: x, y, width, height in pixels.
    glm::vec4 windowRect{10, 10, 880, 700};
    /// How far the list of messages is scrolled, in pixels.
    glm::vec2 scrollPosition{850, 400};

    /// Draws the window on an overlay canvas of its own, made on the first call: the messages in a scrolled list,
    /// then the buttons "Clear", "Close" (which also empties the list) and "Pause". The window is dragged by its
    /// frame. Once drawn it keeps up with the messages every frame.
    void DoWindow(int windowId);
    /// The window's root, once drawn.
    engine::Handle<engine::Node> Window() const { return window_; }

    /// Kept for a native crash reporter that would pass its reports here; the game has none, so neither does
    /// anything.
    void RegisterHandler() {}
    void DebugLogCallback(const std::vector<unsigned char>& /*data*/) {}

    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    friend class DebugToScreenDrag;
    void Build(int windowId);
    /// Puts one label per message in the list, reusing the labels there are.
    void Refresh();
    void PlaceWindow();

    engine::Handle<engine::Node> window_;
    engine::Handle<engine::UiRect> frame_;
    engine::Handle<engine::UiRect> content_;
    engine::Handle<engine::ScrollView> scroll_;
};

/// Moves the message window with the pointer that drags its frame.
class DebugToScreenDrag : public engine::Behaviour, public engine::DragReceiver {
public:
    engine::Handle<DebugToScreen> owner;

    void OnDrag(const engine::PointerEvent& event) override;
};

}  // namespace Qv::RDCenter
