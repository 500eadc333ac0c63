#pragma once

#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerReceivers.h"

namespace engine {

/// An editable line of text: a tap focuses it, then typed text, backspace and enter arrive from the UiSystem. It
/// keeps the string and raises signals; a text component shows `DisplayText()`.
class TextEntry : public Behaviour, public PressReceiver {
public:
    std::string text;
    std::string placeholder;
    /// Code points allowed; 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;

    ENGINE_DERIVED_FIELDS(Behaviour, text, placeholder, characterLimit, interactable)

    Signal<const std::string&> onChanged;
    Signal<const std::string&> onSubmit;
    Signal<bool> onFocus;

    /// The text, or the placeholder while it is empty.
    const std::string& DisplayText() const { return text.empty() ? placeholder : text; }
    bool ShowingPlaceholder() const { return text.empty(); }
    bool IsFocused() const { return focused_; }

    /// Appends typed text, up to the limit; line breaks are dropped.
    void Insert(const std::string& typed);
    /// Removes the last code point.
    void Backspace();
    /// Raises `onSubmit` and lets go of the focus.
    void Submit();

    bool Tappable() const override;
    void OnClick(const PointerEvent&) override;
    void OnFocusChanged(bool focused);
    void OnDisable() override;

private:
    bool focused_ = false;
};

}  // namespace engine
