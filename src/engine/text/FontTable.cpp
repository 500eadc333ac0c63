/*
 * Reads the font table from JSON and looks up a language's chain of faces. Parse reads the faces
 * first, because each language's face names are turned into positions in that list. It also makes
 * sure that no chain is empty and that the default language exists, which Find and the text code
 * rely on.
 */
#include "engine/text/FontTable.h"

#include <algorithm>
#include <stdexcept>

#include "engine/fields/Json.h"

namespace engine {
namespace {

/// Ems above or below the baseline that no face's line reaches.
constexpr float kLargestMetric = 4;

bool SameCode(std::string_view a, std::string_view b) {
    // Folds only ASCII letters, so the result does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

int FaceIndex(const FontTable& table, const std::string& name, const std::string& language) {
    for (std::size_t i = 0; i < table.faces.size(); ++i) {
        if (table.faces[i].name == name) return int(i);
    }
    throw std::runtime_error("font table: language \"" + language + "\" names an unknown face \"" + name + "\"");
}

}  // namespace

FontTable FontTable::Parse(std::string_view json) {
    FontTable table;
    try {
        const Json root = Json::Parse(json);
        for (const auto& [name, face] : root["faces"].Members()) {
            const Json* index = face.Find("index");
            // Without an index the first face of the file is taken.
            table.faces.push_back({name, face["file"].AsText(), index ? int(index->AsInteger()) : 0});
            for (const auto& [key, metric] :
                 {std::pair{"ascent", &Face::ascent}, std::pair{"descent", &Face::descent}}) {
                const Json* value = face.Find(key);
                if (!value) continue;
                const float em = float(value->AsDouble());
                // Written as a negated range so that a NaN is refused too; 0 and 4 themselves are
                // outside.
                if (!(em > 0 && em < kLargestMetric)) {
                    throw std::runtime_error("font table: face \"" + name + "\" has a " + key + " outside 0 to 4 ems");
                }
                table.faces.back().*metric = em;
            }
        }
        for (const auto& [code, chain] : root["languages"].Members()) {
            Language language{code, {}};
            for (const Json& face : chain.Items()) language.chain.push_back(FaceIndex(table, face.AsText(), code));
            // Shaping falls back to the chain's first face without checking that there is one.
            if (language.chain.empty()) throw std::runtime_error("language \"" + code + "\" has no faces");
            table.languages.push_back(std::move(language));
        }
        const std::string& fallback = root["default"].AsText();
        // The default must match a language's code exactly, case included, unlike the lookup in
        // Find.
        const auto found = std::ranges::find_if(table.languages, [&](const Language& l) { return l.code == fallback; });
        if (found == table.languages.end()) throw std::runtime_error("the default language has no faces");
        table.defaultLanguage = int(found - table.languages.begin());
    } catch (const JsonError& error) {
        throw std::runtime_error(std::string("font table: ") + error.what());
    }
    return table;
}

// Whole codes are compared: "EN" finds "en", but "en-US" does not and gets the default language.
// The reference points into `languages`, so it lasts only as long as that vector is left
// unchanged.
const FontTable::Language& FontTable::Find(std::string_view code) const {
    for (const Language& language : languages) {
        if (SameCode(language.code, code)) return language;
    }
    return languages.at(defaultLanguage);
}

}  // namespace engine
