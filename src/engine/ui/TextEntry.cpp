/*
 * Edits a UTF-8 string at its end and passes each change on through signals. Focus is held by the
 * UiSystem, and focused_ only mirrors what OnFocusChanged was told.
 */
#include "engine/ui/TextEntry.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_COMPONENT(TextEntry)

namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the others counts
// code points: a two-byte é counts once.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & kContinuationMask) == kContinuationBits;
}

int CodePoints(const std::string& text) {
    int count = 0;
    for (char byte : text) count += !IsContinuation(byte);
    return count;
}

}  // namespace

void TextEntry::Insert(const std::string& typed) {
    std::string added;
    // Room is negative when the text is already over the limit; nothing is then added.
    int room = characterLimit > 0 ? characterLimit - CodePoints(text) : std::numeric_limits<int>::max();
    for (std::size_t index = 0; index < typed.size(); ++index) {
        const char byte = typed[index];
        if (byte == '\n' || byte == '\r') continue;
        if (!IsContinuation(byte)) {
            // Room is checked only where a character starts, so the limit never splits one.
            if (room <= 0) break;
            --room;
        }
        added += byte;
    }
    if (added.empty()) return;
    text += added;
    onChanged.Raise(text);
}

void TextEntry::Backspace() {
    if (text.empty()) return;
    // Steps back to the last character's first byte: for "a" and a two-byte é, end goes from 2 to
    // 1 and "a" remains.
    std::size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(text[end])) --end;
    text.erase(end);
    onChanged.Raise(text);
}

void TextEntry::Submit() {
    onSubmit.Raise(text);
    // Focus is looked up after the signal, so focus that a listener has moved elsewhere is not
    // cleared.
    if (UiSystem* system = UiSystem::Current(); system && system->Focused() == this) system->SetFocus(nullptr);
}

bool TextEntry::Tappable() const {
    return InteractableInTree(GetNode(), interactable);
}

void TextEntry::OnClick(const PointerEvent&) {
    if (!Tappable()) return;
    if (UiSystem* system = UiSystem::Current()) system->SetFocus(this);
}

void TextEntry::OnFocusChanged(bool focused) {
    focused_ = focused;
    onFocus.Raise(focused);
}

void TextEntry::OnDisable() {
    if (UiSystem* system = UiSystem::Current(); system && system->Focused() == this) system->SetFocus(nullptr);
}

}  // namespace engine
