#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

/// A text tip: shows a message in its bubble and hides the bubble after a time of real time.
class TxtTip : public engine::Behaviour {
public:
    /// The visible body of the tip.
    engine::Handle<engine::Node> shappe;
    engine::Handle<engine::Text> text;
    /// Runs after every hide.
    std::function<void()> onHideAction;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, shappe, text)

    /// Every message starts its own timer; the first that runs out hides the tip, whatever shows then.
    void Log(std::string val, float duration);

private:
    engine::Routine HideAfter(float duration);
};
