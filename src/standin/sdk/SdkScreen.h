#pragma once

#include <deque>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "standin/sdk/StandInSdk.h"

namespace engine {
class Node;
class TemplateLibrary;
}  // namespace engine

namespace standin {

/// The SDK's own layer over the game: one sheet at a time (others wait their turn) and short toasts, drawn from the
/// templates under "sdk/" above every canvas of the game, and kept across the game's scene loads.
class SdkScreen : public ISdkScreen {
public:
    static constexpr const char* kSheetTemplate = "sdk/SdkSheet";
    static constexpr const char* kToastTemplate = "sdk/SdkToast";

    explicit SdkScreen(engine::TemplateLibrary& templates) : templates_(templates) {}
    ~SdkScreen() override;

    void ShowSheet(SheetRequest request) override;
    void ShowToast(const std::string& text) override;

private:
    void ShowNext();
    void Decide(bool confirmed);

    engine::TemplateLibrary& templates_;
    std::deque<SheetRequest> waiting_;
    std::optional<SheetRequest> current_;
    engine::Handle<engine::Node> sheet_;
    engine::Handle<engine::Node> toast_;
};

/// Ends the node it sits on after some seconds of real time: the SDK's toasts stay while the game is paused.
class SdkToastTimer : public engine::Behaviour {
public:
    float seconds = 2.5f;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, seconds)

    void OnUpdate() override;
};

}  // namespace standin
