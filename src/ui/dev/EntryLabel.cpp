/*
 * Each late update works out the shown text, but writes the label only when it differs.
 */
#include "ui/dev/EntryLabel.h"

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(EntryLabel)

void EntryLabel::OnLateUpdate() {
    if (!entry || !label) return;
    const std::string shown = entry->IsFocused() ? entry->text + "|" : entry->DisplayText();
    if (label->text != shown) label->text = shown;
}
