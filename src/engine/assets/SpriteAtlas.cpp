/*
 * Reads an atlas index, sets up a texture for each page and registers each sprite under its name.
 * Parse checks the whole index first, so Load can use page numbers and rects without testing them
 * again. Load then creates the pages, and only after that fills the registry, since each entry
 * stores the texture id of its page. The atlas has no destructor that frees its pages, so the
 * owner must call Release with the renderer that made them.
 */
#include "engine/assets/SpriteAtlas.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/core/ContentFolder.h"
#include "engine/fields/Json.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {
namespace {

/// The numbers of a list of exactly `count` numbers.
std::vector<double> Numbers(const Json& json, std::size_t count, const std::string& place) {
    // The exact count lets callers index the result directly; the place names the faulty entry in
    // the error.
    if (!json.IsList() || json.Items().size() != count) {
        throw JsonError(fmt::format("{}: expected a list of {} numbers", place, count));
    }
    std::vector<double> numbers;
    for (const Json& item : json.Items()) {
        if (!item.IsNumber()) throw JsonError(place + ": expected a list of numbers");
        numbers.push_back(item.AsDouble());
    }
    return numbers;
}

}  // namespace

AtlasIndex AtlasIndex::Parse(std::string_view text) {
    const Json json = Json::Parse(text);
    AtlasIndex index;
    // Pages come before sprites because each sprite is checked against the number and size of the
    // pages read so far.
    for (const Json& page : json["pages"].Items()) {
        const std::string place = fmt::format("page {}", index.pages.size());
        const std::vector<double> size = Numbers(page["size"], 2, place + " size");
        index.pages.push_back({page["file"].AsText(), glm::ivec2(int(size[0]), int(size[1]))});
        // Tested after the cut to whole pixels, so a width of 0.5 becomes 0 and is refused. Load
        // later divides by these sizes.
        if (index.pages.back().size.x <= 0 || index.pages.back().size.y <= 0) throw JsonError(place + ": no size");
    }
    for (const auto& [name, entry] : json["sprites"].Members()) {
        const std::string place = "sprite '" + name + "'";
        Sprite sprite;
        sprite.name = name;
        sprite.page = int(entry["page"].AsInteger());
        const std::vector<double> rect = Numbers(entry["rect"], 4, place + " rect");
        const std::vector<double> size = Numbers(entry["size"], 2, place + " size");
        sprite.rect = {int(rect[0]), int(rect[1]), int(rect[2]), int(rect[3])};
        sprite.size = {float(size[0]), float(size[1])};
        if (const Json* borders = entry.Find("borders")) {
            const std::vector<double> sides = Numbers(*borders, 4, place + " borders");
            sprite.borders = {float(sides[0]), float(sides[1]), float(sides[2]), float(sides[3])};
        }
        if (const Json* pivot = entry.Find("pivot")) {
            const std::vector<double> point = Numbers(*pivot, 2, place + " pivot");
            sprite.pivot = glm::vec2(float(point[0]), float(point[1]));
        }
        // Must come before the page lookup below, which does no range check of its own.
        if (sprite.page < 0 || std::size_t(sprite.page) >= index.pages.size()) {
            throw JsonError(fmt::format("{}: there is no page {}", place, sprite.page));
        }
        const glm::ivec2 pageSize = index.pages[std::size_t(sprite.page)].size;
        // A rect may touch the page's far edge: on a page 1024 wide, x 1000 with width 24 reaches
        // 1024 and passes, while width 25 is refused.
        if (sprite.rect.x < 0 || sprite.rect.y < 0 || sprite.rect.z <= 0 || sprite.rect.w <= 0 ||
            sprite.rect.x + sprite.rect.z > pageSize.x || sprite.rect.y + sprite.rect.w > pageSize.y) {
            throw JsonError(place + ": its rect leaves its page");
        }
        index.sprites.push_back(std::move(sprite));
    }
    return index;
}

SpriteAtlas SpriteAtlas::Load(Renderer& renderer, SpriteRegistry& registry, const std::string& address) {
    const std::string text = AssetLoader::LoadTextNow(address);
    AtlasIndex index;
    try {
        index = AtlasIndex::Parse(text);
    } catch (const JsonError& error) {
        throw JsonError(address + ": " + error.what());
    }
    // Page files are named relative to the index: "atlas_0.png" beside "sprites/sprites.json"
    // becomes "sprites/atlas_0.png".
    const std::filesystem::path folder = std::filesystem::path(address).parent_path();
    SpriteAtlas atlas;
    try {
        for (const AtlasIndex::Page& page : index.pages) {
            atlas.pages_.push_back(
                renderer.LoadTextureWhenDrawn(ContentPath((folder / page.file).string()).string(), false));
        }
    } catch (...) {
        // Pages made before the failure would otherwise stay with the renderer, with nobody left
        // holding their ids. The registry has not been touched yet, so it needs no undoing.
        atlas.Release(renderer);
        throw;
    }
    for (const AtlasIndex::Sprite& sprite : index.sprites) {
        // The conversion to floats matters: dividing whole pixels would cut nearly all fractions
        // to 0.
        const glm::vec2 page = index.pages[std::size_t(sprite.page)].size;
        // Page rows run from the top, the registry's v from the bottom.
        const glm::vec2 topLeft = glm::vec2(sprite.rect.x, sprite.rect.y) / page;
        const glm::vec2 bottomRight = glm::vec2(sprite.rect.x + sprite.rect.z, sprite.rect.y + sprite.rect.w) / page;
        SpriteInfo info;
        info.texture = atlas.pages_[std::size_t(sprite.page)].value;
        // Flipping v also swaps which edge is the lower one. On a 100 by 200 page, the rect (10,
        // 20, 30, 40) spans 0.1 to 0.3 from the top, so its uv runs from (0.1, 0.7) to (0.4, 0.9).
        info.uv = {{topLeft.x, 1 - bottomRight.y}, {bottomRight.x, 1 - topLeft.y}};
        info.pixelSize = sprite.size;
        // Reorders left, top, right, bottom into left, bottom, right, top: (1, 2, 3, 4) becomes
        // (1, 4, 3, 2).
        info.borders = {sprite.borders.x, sprite.borders.w, sprite.borders.z, sprite.borders.y};
        // The default centre uses the authored size, not the rect on the page: a 40 by 20 sprite
        // gets (20, 10).
        info.pivot = sprite.pivot.value_or(sprite.size / 2.0f);
        registry.Register(sprite.name, info);
    }
    atlas.spriteCount_ = index.sprites.size();
    return atlas;
}

// Clearing the list makes a second call harmless, as no page is left to destroy.
void SpriteAtlas::Release(Renderer& renderer) {
    for (TextureId page : pages_) renderer.DestroyTexture(page);
    pages_.clear();
    spriteCount_ = 0;
}

}  // namespace engine
