#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace engine {

/// The game's texts in its eight languages, by key. Files under "strings/" hold
/// {"KEY": {"en": "...", "es": "...", ...}}. A key that is absent is not an empty text.
class StringTable {
public:
    static constexpr std::array<std::string_view, 8> kLanguages = {"en", "es", "pt",    "ar",
                                                                   "ja", "ko", "zh-CN", "zh-hant"};

    static StringTable& Get();

    /// Reads every file of the folder; throws JsonError naming file and key for a key without all eight languages.
    void Load(const std::filesystem::path& folder);
    void Clear();

    /// Throws std::invalid_argument for a code that is not one of the eight.
    void SetLanguage(std::string_view code);
    const std::string& Language() const { return language_; }
    bool IsRightToLeft() const { return language_ == "ar"; }

    /// The text in the current language, or nothing for an absent key.
    std::optional<std::string> Find(std::string_view key) const;
    /// The text, or the key itself with one fault, so that a missing text shows on screen and in the count.
    std::string Text(std::string_view key) const;
    std::size_t Count() const { return texts_.size(); }

    /// Raised after the language changes, so that every open screen can change at once.
    Signal<> languageChanged;

private:
    std::string language_ = "en";
    std::map<std::string, std::map<std::string, std::string>, std::less<>> texts_;
};

}  // namespace engine
