#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/rows/LevelRows.h"
#include "engine/core/Handle.h"
#include "engine/core/Promise.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "framework/base/StageSingleton.h"

namespace Tandu::Game {

/// One picture of a theme: its name inside the theme and the sprite it is drawn with.
struct ThemeTexture {
    std::string name;
    /// The sprite registered for the picture, for sprite renderers and images.
    std::string sprite;
    glm::vec2 pixelSize{0};
};
using ThemeTextureRef = std::shared_ptr<const ThemeTexture>;

/// A theme's picture files, checked at start-up and read again into textures only when a level of the theme first
/// asks for them: a level shows one theme, and the textures of all 18 would hold some 50 MB.
struct ThemePictureFiles {
    struct File {
        /// The content address of the PNG file.
        std::string address;
        std::string sprite;
    };
    std::vector<File> files;
    /// The files before this one are uploaded.
    std::size_t next = 0;
    bool uploaded = false;
};

/// One level theme: the box-bottom picture and the slot-cell pictures, found by name.
struct ThemeAssetData {
    std::string themeName;
    ThemeTextureRef bgBottomTex;
    std::vector<ThemeTextureRef> lstZanCunLan;
    /// The files behind the pictures' sprites; none for a theme made in memory.
    std::shared_ptr<ThemePictureFiles> pictureFiles;

    /// Uploads the pictures and registers their sprites, the first time only; headless it lets the files go.
    void Upload() const;
    /// Lets the uploaded pictures' pixels go, for a level of another theme, and keeps their files for the next
    /// upload. The sprites stay, over textures that read their files again should they be drawn meanwhile.
    void Release() const;
    /// Uploads the next picture still waiting, and more while this turn has uploaded fewer than `pixelBudget`
    /// pixels; true once every picture is up.
    bool UploadSome(std::int64_t pixelBudget) const;

    /// The 18 themes, in the order they load.
    static const std::vector<std::string> LstAllThemeName;

    /// The first slot-cell picture of that name; null when the theme has none.
    ThemeTextureRef FindZCLTex(const std::string& name) const;
};

/// Loads every level theme once at start-up and hands out, for the current main-line or goose level, the pictures
/// of a slot of the bar and of the box bottom.
class BgTexManagerCastleIn : public Qv::RDCenter::StageSingleton<BgTexManagerCastleIn> {
public:
    /// One slot's pictures: normal, filled and warning; a picture the theme lacks is null.
    struct ZCLImgInfo {
        int index = 0;
        ThemeTextureRef zcTex;
        ThemeTextureRef lrTex;
        ThemeTextureRef warningTex;
    };

    /// Starts loading every theme; later calls do nothing.
    void Startup() override;
    /// Uploads the pictures of the theme that the next main-line level, or goose level, shows, a few a frame, so
    /// that the level finds them ready instead of reading them all in its first frame. Resolves once they are up,
    /// and at once while the themes are still loading.
    engine::Promise<> PrepareTheme(bool goose);
    /// One frame's turn of that: true once the theme's pictures are up, when the level has no theme, and while the
    /// themes are still loading.
    bool PrepareThemeStep(bool goose);
    /// One frame's turn of readying the sprite pages that the level's first screens draw, its scene with the HUD and
    /// the panels it opens at once, so that its first frame finds them up: reads one page a turn at most, and true
    /// once none waits. The pages are listed by `ListLevelPages`.
    bool PreparePagesStep();
    /// Lists the sprite pages that the next main-line level, or goose level, draws first, for `PreparePagesStep`.
    void ListLevelPages(bool goose);
    /// The theme's pictures are up, or there are none to wait for: no theme, or the themes still loading.
    bool ThemeReady(bool goose);
    /// Files a theme as loaded, or as failed when it is null; once every theme has answered, the themes are ready.
    void Loaded(const std::string& name, std::shared_ptr<const ThemeAssetData> theme);
    /// Reads a theme's pictures: the bottom and the cells of the seven slots, their sizes from the files' headers;
    /// their textures wait for `ThemeAssetData::Upload`. Null when one cannot be read.
    static engine::Promise<std::shared_ptr<const ThemeAssetData>> LoadTheme(const std::string& name);

    ZCLImgInfo GetCLImgInfo(int index);
    ZCLImgInfo getCLImgInfoDae(int index);
    ThemeTextureRef GetGBottomImg();
    ThemeTextureRef GetGBottomImgDae();
    /// The theme shown before the current one lets its pictures go once more: its level drew them on under the
    /// loading screen after the switch, which read them back. Called once the current theme's level stands.
    void ReleaseRetired();
    /// Lets the slot views of the next level count again.
    void LoadTex();
    void ClearAndDestroyTex();
    void LoadAssetByTheme(const std::string& /*name*/) {}

    /// Where a theme's pictures lie below the content folder.
    static std::string ThemeAddress(const std::string& name);
    /// The three picture names of a slot in a theme.
    static std::string NormalCellName(int index, const std::string& theme);
    static std::string FilledCellName(int index, const std::string& theme);
    static std::string WarningCellName(const std::string& theme);

    std::map<std::string, std::shared_ptr<const ThemeAssetData>> dicThemeAsset;
    /// -1 until every theme has loaded, then 1.
    int loadZCL_BK_ImgDone = -1;
    /// -1 never, 0 waiting for the themes, 1 applying, 2 applied.
    int hadSetUpGBottomTex = -1;
    /// Slot views that applied their pictures since the last `LoadTex`.
    int setUpRockSitTexState = 0;
    /// The main-line level row last looked up; a copy, so that a table reload leaves it whole.
    std::optional<Conf::Castle> castleCache;
    ThemeTextureRef gBottomTex;
    std::vector<ZCLImgInfo> zCLImgInfos;
    std::vector<ThemeTextureRef> gBottomTexS;
    std::vector<ThemeTextureRef> zCLTexS;

private:
    /// The theme of the current main-line level, and of the next goose level; null when not loaded.
    /// With `upload`, the theme's pictures are uploaded first, all at once.
    std::shared_ptr<const ThemeAssetData> MainLineTheme(bool upload = true);
    std::shared_ptr<const ThemeAssetData> GooseTheme(bool upload = true);
    ZCLImgInfo InfoOf(const ThemeAssetData* theme, int index);
    std::shared_ptr<const ThemeAssetData> Theme(const std::optional<std::string>& name, bool upload = true) const;
    engine::Routine PrepareThemeSlowly(bool goose, engine::Promise<> done);
    bool started_ = false;
    std::size_t answered_ = 0;
    /// Pages still to ready for the level to come, the next last.
    std::vector<std::uint32_t> pagesToPrepare_;
    /// The theme whose pictures were last handed out.
    mutable std::shared_ptr<const ThemeAssetData> shown_;
    /// The theme shown before `shown_`, until `ReleaseRetired`.
    mutable std::shared_ptr<const ThemeAssetData> retired_;
};

/// Puts the current main-line level's box-bottom picture on the box bottom, once the themes are in.
class GBottomObj : public engine::Behaviour {
public:
    engine::Handle<engine::SpriteRenderer> meshRender;
    bool init = false;
    ENGINE_DERIVED_FIELDS(Behaviour, meshRender)

    void OnEnable() override;

private:
    engine::Routine SetUpBottom();
};

/// Marks a wall of the box with its side, for bounces.
class GameBoxInfo : public engine::Behaviour {
public:
    enum class BoxType { Bottom = 0, Left = 1, Right = 2, Front = 3, Back = 4, Top = 5 };
    BoxType boxType = BoxType::Bottom;
    ENGINE_DERIVED_FIELDS(Behaviour, boxType)
};
ENGINE_ENUM_NAMES(GameBoxInfo::BoxType, Bottom, Left, Right, Front, Back, Top)

/// Switches a group of background objects off whenever it is enabled.
class SwitchBGByLevel : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Node>> AGroup;
    ENGINE_DERIVED_FIELDS(Behaviour, AGroup)

    void OnEnable() override;
};

}  // namespace Tandu::Game
