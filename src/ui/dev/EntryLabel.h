#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"

/// Shows what is typed into a text entry in a label, with a caret while the entry has the focus.
class EntryLabel : public engine::Behaviour {
public:
    engine::Handle<engine::TextEntry> entry;
    engine::Handle<engine::Text> label;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, entry, label)

    void OnLateUpdate() override;
};
