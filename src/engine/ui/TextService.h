#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/text/Typesetter.h"

namespace engine {

/// The one typesetter that the interface's texts share, and the textures of its atlas pages. Whoever draws sets the
/// uploader, which turns a page of coverage into a texture and answers its id.
class TextService {
public:
    using Uploader = std::function<std::uint32_t(const GlyphAtlas::Page& page, std::uint32_t previous)>;

    /// Made on first use from the content folder's fonts.
    static Typesetter& Setter();
    static void SetUploader(Uploader uploader);
    /// Quads of letters name their atlas page by this marker, since the page may still grow while the frame's
    /// interface is built; whoever draws turns it into the page's texture once the whole list stands.
    static constexpr std::uint32_t kPageMarker = 0x80000000u;
    static std::uint32_t MarkerOf(int page) { return kPageMarker | static_cast<std::uint32_t>(page); }
    static bool IsMarker(std::uint32_t texture) { return (texture & kPageMarker) != 0; }
    /// The texture of an atlas page as it is now, or of the page a marker names; 0 while nothing draws.
    static std::uint32_t PageTexture(int page);
    static std::uint32_t TextureOf(std::uint32_t marker) {
        return PageTexture(static_cast<int>(marker & ~kPageMarker));
    }
    /// Drops the typesetter and the page textures, as when the content or the renderer changes.
    static void Reset();

    /// What a text shows: the key's text in the current language when there is a key, else the text itself.
    static std::string Shown(const std::string& text, const std::string& key);
    /// The style that every lettering shares: size, alignment, a fill from top to bottom colour and an outline.
    static TextStyle Lettering(float size, HorizontalAlign horizontal, VerticalAlign vertical, const glm::vec4& top,
                               const glm::vec4& bottom, const glm::vec4& outline, float outlineWidth);
};

}  // namespace engine
