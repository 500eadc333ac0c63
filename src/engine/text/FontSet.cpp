/*
 * Maps font files into memory and opens FreeType faces over them. The constructor opens each face
 * of the table once for its metrics and closes it; GetFace later reopens it as a shaping and a
 * drawing face and keeps both. Character lookups go through GetFace, so asking for coverage can
 * open faces. A face's id is its position in the table, and bytes_ and faces_ follow the same
 * order.
 */
#include "engine/text/FontSet.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

namespace engine {

FontSet::MappedFile::MappedFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw std::runtime_error("no font file at " + file.string());
    struct stat facts {};
    // A mapping cannot have length zero, so an empty file leaves data_ null and ends in the error
    // below.
    if (::fstat(descriptor, &facts) == 0 && S_ISREG(facts.st_mode) && facts.st_size > 0) {
        size_ = static_cast<std::size_t>(facts.st_size);
        data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor, 0);
    }
    ::close(descriptor);
    if (!data_ || data_ == MAP_FAILED) {
        data_ = nullptr;
        throw std::runtime_error("font file " + file.string() + " cannot be read");
    }
}

FontSet::MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

FontSet::FontSet(const std::filesystem::path& folder, FontTable table) : table_(std::move(table)) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
    std::map<std::string, const MappedFile*> loaded;
    try {
        for (const FontTable::Face& entry : table_.faces) {
            // Faces of one collection share a single mapping. The raw pointers stay valid while
            // files_ grows, because it holds the files by unique_ptr.
            if (!loaded.contains(entry.file)) {
                files_.push_back(std::make_unique<MappedFile>(folder / entry.file));
                loaded[entry.file] = files_.back().get();
            }
            bytes_.push_back(loaded[entry.file]->Bytes());
            // Opened here for its metrics and to fail early on a broken file, then closed: a large collection's
            // face holds a megabyte of tables, and most languages never draw from most faces.
            const FT_Face f = Open(bytes_.back(), entry);
            const float em = f->units_per_EM;
            Face face;
            face.ascent = entry.ascent.value_or(f->ascender / em);
            face.descent = entry.descent.value_or(-f->descender / em);
            // One replaced metric is enough to drop the font's own line height: with 1000 units
            // per em, ascender 900, descender -300 and height 1300 the line is 1.3 ems, but an
            // ascent of 0.8 in the table makes it 0.8 + 0.3 = 1.1.
            face.lineHeight = entry.ascent || entry.descent ? face.ascent + face.descent : f->height / em;
            FT_Done_Face(f);
            faces_.push_back(face);
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the library has to be
        // freed here.
        Close();
        throw;
    }
}

const FontSet::Face& FontSet::GetFace(int id) const {
    Face& face = faces_.at(std::size_t(id));
    if (!face.shaping) {
        const FontTable::Face& entry = table_.faces[std::size_t(id)];
        face.shaping = Open(bytes_[std::size_t(id)], entry);
        FT_Set_Pixel_Sizes(face.shaping, 0, kShapingSize);
        face.drawing = Open(bytes_[std::size_t(id)], entry);
    }
    return face;
}

FontSet::~FontSet() {
    Close();
}

// Faces go before the library that owns them, and both before files_ is destroyed, since open
// faces still point into the mappings.
void FontSet::Close() {
    for (Face& face : faces_) {
        if (face.shaping) FT_Done_Face(face.shaping);
        if (face.drawing) FT_Done_Face(face.drawing);
    }
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
    library_ = nullptr;
}

FT_Face FontSet::Open(std::span<const FT_Byte> bytes, const FontTable::Face& entry) const {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, bytes.data(), FT_Long(bytes.size()), entry.index, &face) != 0) {
        throw std::runtime_error("font file " + entry.file + " has no readable face " + std::to_string(entry.index));
    }
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        throw std::runtime_error("font file " + entry.file + " is not scalable");
    }
    return face;
}

int FontSet::IdOf(FT_Face face) const {
    // Faces not yet opened have a null shaping pointer, so a null argument must not be compared
    // with them.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (face && faces_[i].shaping == face) return int(i);
    }
    return -1;
}

bool FontSet::Has(int face, char32_t c) const {
    return FT_Get_Char_Index(GetFace(face).shaping, c) != 0;
}

int FontSet::Cover(char32_t c, std::span<const int> chain) const {
    for (int face : chain) {
        if (Has(face, c)) return face;
    }
    return -1;
}

}  // namespace engine
