#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/text/FontTable.h"

namespace engine {

/// The opened faces of a font table. Used only inside the text code, since it holds FreeType objects.
class FontSet {
public:
    /// One face, opened twice: shaping keeps its face at one size, while drawing changes the size per glyph.
    struct Face {
        FT_Face shaping = nullptr;
        FT_Face drawing = nullptr;
        /// Line metrics as fractions of the em: above and below the baseline, and the whole line's height.
        float ascent = 0;
        float descent = 0;
        float lineHeight = 0;
    };

    /// Checks every face of the table in `folder` and reads its metrics; a face stays open from its first use on.
    /// Throws std::runtime_error naming a missing or broken file.
    FontSet(const std::filesystem::path& folder, FontTable table);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    const FontTable& Table() const { return table_; }
    FT_Library Library() const { return library_; }
    /// Opens the face the first time it is asked for.
    const Face& GetFace(int id) const;
    /// The id of the face that `face` is, for glyphs that shaping hands back by face.
    int IdOf(FT_Face face) const;
    /// The first face of the chain that has the character, or -1 when none has it.
    int Cover(char32_t c, std::span<const int> chain) const;
    bool Has(int face, char32_t c) const;

    /// The size, in pixels per em, at which shaping faces are kept; positions are scaled from it.
    static constexpr int kShapingSize = 256;

private:
    /// Frees the FreeType objects; a constructor that fails half way calls it too.
    void Close();
    FT_Face Open(std::span<const FT_Byte> bytes, const FontTable::Face& face) const;

    /// A font file mapped read-only: the system pages in only the parts FreeType reads, and a large collection of
    /// which a language uses a few glyphs costs little memory.
    class MappedFile {
    public:
        explicit MappedFile(const std::filesystem::path& file);
        ~MappedFile();
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        std::span<const FT_Byte> Bytes() const { return {static_cast<const FT_Byte*>(data_), size_}; }

    private:
        void* data_ = nullptr;
        std::size_t size_ = 0;
    };

    FontTable table_;
    FT_Library library_ = nullptr;
    /// File contents, which FreeType reads in place for as long as their faces live.
    std::vector<std::unique_ptr<MappedFile>> files_;
    /// Each face's file.
    std::vector<std::span<const FT_Byte>> bytes_;
    /// Opened on first use, which lookups do too.
    mutable std::vector<Face> faces_;
};

}  // namespace engine
