/*
 * Holds the game's texts as a map from key to language to text, filled by Load and read through
 * Find and Text. Lookups use the current language, which SetLanguage changes before it signals
 * listeners.
 */
#include "engine/assets/StringTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Faults.h"
#include "engine/fields/Json.h"

namespace engine {

StringTable& StringTable::Get() {
    static StringTable table;
    return table;
}

// Drops the texts only; the language stays and no signal is raised.
void StringTable::Clear() {
    texts_.clear();
}

void StringTable::Load(const std::filesystem::path& folder) {
    // A missing folder is no error and leaves the table as it was.
    if (!std::filesystem::is_directory(folder)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting fixes which file wins when two share a key:
    // "b.json" replaces the texts of "a.json".
    std::ranges::sort(files);
    for (const auto& path : files) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string where = "strings/" + path.filename().string();
        Json json;
        try {
            json = Json::Parse(text.str());
        } catch (const JsonError& error) {
            throw JsonError(where + ": " + error.what());
        }
        for (const auto& [key, languages] : json.Members()) {
            auto& entry = texts_[key];
            // Walks the required languages, not those in the file, so a missing one is noticed and
            // an extra one is ignored.
            for (std::string_view language : kLanguages) {
                const Json* value = languages.Find(language);
                if (!value || !value->IsText()) {
                    throw JsonError(where + ": " + key + " has no text in " + std::string(language));
                }
                entry[std::string(language)] = value->AsText();
            }
        }
    }
}

void StringTable::SetLanguage(std::string_view code) {
    if (std::ranges::find(kLanguages, code) == kLanguages.end()) {
        throw std::invalid_argument("'" + std::string(code) + "' is not one of the game's languages");
    }
    // Choosing the current language again raises no signal, so screens do not refresh for nothing.
    if (language_ == code) return;
    language_ = code;
    languageChanged.Raise();
}

std::optional<std::string> StringTable::Find(std::string_view key) const {
    const auto it = texts_.find(key);
    if (it == texts_.end()) return std::nullopt;
    // After a completed Load each key has all the languages, and SetLanguage admits no others, so
    // this lookup succeeds.
    return it->second.at(language_);
}

std::string StringTable::Text(std::string_view key) const {
    if (std::optional<std::string> text = Find(key)) return *text;
    // Each failed lookup reports again, so a text drawn repeatedly adds a fault each time.
    ReportFault("strings", "no text for '" + std::string(key) + "'");
    return std::string(key);
}

}  // namespace engine
