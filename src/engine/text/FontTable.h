#pragma once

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
    };
    /// A language and the faces it tries, as indices into `faces`. The first also gives the line metrics.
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
