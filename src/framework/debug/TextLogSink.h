#pragma once

#include "engine/ui/Text.h"
#include "framework/debug/ITextSink.h"

namespace Qv::RDCenter {

/// Shows the on-screen log in the interface: writes what it is given into a text element, the one on its own node
/// unless `target` names another. Shipped scenes place it with the logger switched off.
class TextLogSink : public engine::Component, public ITextSink {
public:
    engine::Handle<engine::Text> target;

    ENGINE_DERIVED_FIELDS(engine::Component, target)

    void SetText(const std::string& text) override;
};

}  // namespace Qv::RDCenter
