#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The content's font table: the faces that exist and, per language, the order in which characters try them.
struct FontTable {
    /// A face of a font file below the content's fonts/ folder; collections hold several.
    struct Face {
        std::string name;
        std::string file;
        int index = 0;
        /// Line metrics in fractions of the em, above and below the baseline, in place of the font's own: for a
        /// font whose own leave room for stacks of marks that the game's texts never set, which would shrink every
        /// text that best fit sets in it.
        std::optional<float> ascent;
        std::optional<float> descent;
    };
    /// A language and the faces it tries, as indices into `faces`. The first gives the line metrics of an empty text.
    struct Language {
        std::string code;
        std::vector<int> chain;
    };

    /// Throws std::runtime_error that names the faulty entry.
    static FontTable Parse(std::string_view json);

    /// The language's chain, found without regard to case; the default language's chain for an unknown one.
    const Language& Find(std::string_view code) const;

    std::vector<Face> faces;
    std::vector<Language> languages;
    int defaultLanguage = 0;
};

}  // namespace engine
