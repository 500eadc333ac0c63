#include "shell/modules/BgTexManagerCastleIn.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "content/config/ConfigManager.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Tandu::Game {

ENGINE_COMPONENT(BgTexManagerCastleIn)
ENGINE_COMPONENT(GBottomObj)
ENGINE_COMPONENT(GameBoxInfo)
ENGINE_COMPONENT(SwitchBGByLevel)

namespace {
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 7;
constexpr const char* kBottom = "bottom";
/// Pixels of a theme's pictures uploaded in one frame before the rest wait for the next: the bottom goes alone, the
/// slot cells eight at a time. Counted in pixels rather than time, so that a level starts on the same frame on every
/// run, whatever the machine's speed.
constexpr std::int64_t kThemeUploadPixelsPerFrame = 128 * 128 * 8;

/// The width and height a PNG file declares in its header; throws when the file is no PNG.
glm::vec2 PngSize(const std::vector<std::uint8_t>& png, const std::string& address) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto word = [&png](std::size_t at) {
        return static_cast<std::uint32_t>(png[at]) << 24 | static_cast<std::uint32_t>(png[at + 1]) << 16 |
               static_cast<std::uint32_t>(png[at + 2]) << 8 | static_cast<std::uint32_t>(png[at + 3]);
    };
    if (png.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin()) ||
        std::string_view(reinterpret_cast<const char*>(png.data()) + 12, 4) != "IHDR" || word(16) == 0 || word(20) == 0)
        throw std::runtime_error(address + ": not a PNG picture");
    return {static_cast<float>(word(16)), static_cast<float>(word(20))};
}

/// A picture of a theme, known by its size until the theme is uploaded.
ThemeTextureRef MakeTexture(const std::string& theme, const std::string& name,
                            const std::shared_ptr<const std::vector<std::uint8_t>>& png, ThemePictureFiles& files) {
    const std::string address = BgTexManagerCastleIn::ThemeAddress(theme) + "/" + name + ".png";
    auto texture = std::make_shared<ThemeTexture>();
    texture->name = name;
    texture->sprite = BgTexManagerCastleIn::ThemeAddress(theme) + "/" + name;
    texture->pixelSize = PngSize(*png, address);
    files.files.push_back({address, texture->sprite});
    return texture;
}

std::vector<std::string> PictureNames(const std::string& theme) {
    std::vector<std::string> names = {kBottom};
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        names.push_back(BgTexManagerCastleIn::NormalCellName(slot, theme));
        names.push_back(BgTexManagerCastleIn::FilledCellName(slot, theme));
    }
    names.push_back(BgTexManagerCastleIn::WarningCellName(theme));
    return names;
}
}  // namespace

const std::vector<std::string> ThemeAssetData::LstAllThemeName = {
    "BingHu", "CaoDi",       "dessert",  "ShaTan", "TianPinDian", "TianYuan", "WanJuWu", "WaWaJi",       "WaWaJi_3",
    "ZhuoBu", "supermarket", "Japanese", "fruit",  "sport",       "barbecue", "doll",    "jianshenfang", "ketingditan",
};

namespace {

/// Destroys the texture of a sprite that an earlier upload or release left.
void ForgetTexture(const std::string& sprite, engine::Renderer& renderer, engine::SpriteRegistry& sprites) {
    if (sprites.Has(sprite)) renderer.DestroyTexture(engine::TextureId{sprites.Find(sprite)->texture});
}

}  // namespace

void ThemeAssetData::Upload() const {
    UploadSome(std::numeric_limits<std::int64_t>::max());
}

bool ThemeAssetData::UploadSome(std::int64_t pixelBudget) const {
    if (!pictureFiles || pictureFiles->uploaded) return true;
    engine::RenderSystem* render = engine::RenderSystem::Current();
    engine::UiSystem* ui = engine::UiSystem::Current();
    std::int64_t pixels = 0;
    std::vector<ThemePictureFiles::File>& files = pictureFiles->files;
    // Without a renderer there is nothing to upload into, and every file goes at once.
    if (!render || !ui) pictureFiles->next = files.size();
    while (pictureFiles->next < files.size() && (pixels == 0 || pixels < pixelBudget)) {
        const ThemePictureFiles::File& file = files[pictureFiles->next++];
        try {
            const engine::AssetLoader::Bytes png = engine::AssetLoader::LoadBytesNow(file.address);
            const engine::Bitmap picture = engine::DecodePng(
                std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), file.address);
            ForgetTexture(file.sprite, render->GetRenderer(), ui->Sprites());
            ui->Sprites().Register(file.sprite, engine::UploadSprite(render->GetRenderer(), picture));
            pixels += static_cast<std::int64_t>(picture.width) * picture.height;
        } catch (const std::exception& error) {
            // The slot or bottom keeps the scene's own picture.
            engine::LogError("{}", error.what());
        }
    }
    if (pictureFiles->next < files.size()) return false;
    pictureFiles->uploaded = true;
    files.clear();
    files.shrink_to_fit();
    return true;
}

void ThemeAssetData::Release() const {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    engine::UiSystem* ui = engine::UiSystem::Current();
    // Not only an uploaded theme: one caught halfway, or one whose pictures a frame drew again after it let them go,
    // holds pixels too.
    if (!pictureFiles || !render || !ui) return;
    std::vector<ThemeTextureRef> pictures = lstZanCunLan;
    if (bgBottomTex) pictures.insert(pictures.begin(), bgBottomTex);
    pictureFiles->files.clear();
    for (const ThemeTextureRef& picture : pictures) {
        const std::string address = BgTexManagerCastleIn::ThemeAddress(themeName) + "/" + picture->name + ".png";
        pictureFiles->files.push_back({address, picture->sprite});
        // A picture whose file failed has no sprite: the scene keeps its own.
        if (!ui->Sprites().Has(picture->sprite)) continue;
        ForgetTexture(picture->sprite, render->GetRenderer(), ui->Sprites());
        engine::SpriteInfo sprite;
        sprite.texture = render->GetRenderer().LoadTextureWhenDrawn(engine::ContentPath(address).string()).value;
        sprite.pixelSize = picture->pixelSize;
        sprite.pivot = picture->pixelSize / 2.0f;
        ui->Sprites().Register(picture->sprite, sprite);
    }
    pictureFiles->next = 0;
    pictureFiles->uploaded = false;
}

ThemeTextureRef ThemeAssetData::FindZCLTex(const std::string& name) const {
    for (const ThemeTextureRef& texture : lstZanCunLan)
        if (texture && texture->name == name) return texture;
    return nullptr;
}

std::string BgTexManagerCastleIn::ThemeAddress(const std::string& name) {
    return "themes/" + name;
}
std::string BgTexManagerCastleIn::NormalCellName(int index, const std::string& theme) {
    return fmt::format("ZCL_ZC_{}_{}", index, theme);
}
std::string BgTexManagerCastleIn::FilledCellName(int index, const std::string& theme) {
    return fmt::format("ZCL_LR_{}_{}", index, theme);
}
std::string BgTexManagerCastleIn::WarningCellName(const std::string& theme) {
    return "ZCL_HS_7_" + theme;
}

engine::Promise<std::shared_ptr<const ThemeAssetData>> BgTexManagerCastleIn::LoadTheme(const std::string& name) {
    const std::vector<std::string> names = PictureNames(name);
    std::vector<engine::Promise<engine::AssetLoader::Bytes>> reads;
    for (const std::string& picture : names)
        reads.push_back(engine::AssetLoader::LoadBytes(ThemeAddress(name) + "/" + picture + ".png"));
    engine::Promise<std::shared_ptr<const ThemeAssetData>> done;
    engine::Promise<engine::AssetLoader::Bytes>::All(std::move(reads))
        .Then([done, name, names](const std::vector<engine::AssetLoader::Bytes>& bytes) {
            auto theme = std::make_shared<ThemeAssetData>();
            theme->themeName = name;
            theme->pictureFiles = std::make_shared<ThemePictureFiles>();
            try {
                for (std::size_t i = 0; i < names.size(); ++i) {
                    ThemeTextureRef texture = MakeTexture(name, names[i], bytes[i], *theme->pictureFiles);
                    if (names[i] == kBottom)
                        theme->bgBottomTex = texture;
                    else
                        theme->lstZanCunLan.push_back(texture);
                }
            } catch (const std::exception& error) {
                engine::LogError("{}", error.what());
                done.Resolve(nullptr);
                return;
            }
            done.Resolve(theme);
        })
        .Catch([done](const std::string&) { done.Resolve(nullptr); });
    return done;
}

void BgTexManagerCastleIn::Startup() {
    StageSingleton::Startup();
    if (started_) return;
    started_ = true;
    // The scene service marks the slot pictures to be applied again before a level loads.
    Tandu::Game::ShellServices::Get().reloadThemeTextures = [] { BgTexManagerCastleIn::Instance().LoadTex(); };
    const engine::Handle<BgTexManagerCastleIn> self(this);
    for (const std::string& name : ThemeAssetData::LstAllThemeName) {
        LoadTheme(name).Then([self, name](const std::shared_ptr<const ThemeAssetData>& theme) {
            if (self) self->Loaded(name, theme);
        });
    }
}

void BgTexManagerCastleIn::Loaded(const std::string& name, std::shared_ptr<const ThemeAssetData> theme) {
    ++answered_;
    if (theme) {
        dicThemeAsset[name] = std::move(theme);
    } else {
        // A theme that did not load leaves its levels in the scene's own pictures; it must not hold up the game.
        engine::LogError("加载主题错误：Theme/{}.asset", name);
    }
    if (answered_ >= ThemeAssetData::LstAllThemeName.size()) loadZCL_BK_ImgDone = 1;
}

std::shared_ptr<const ThemeAssetData> BgTexManagerCastleIn::Theme(const std::optional<std::string>& name,
                                                                  bool upload) const {
    if (!name) return nullptr;
    auto found = dicThemeAsset.find(*name);
    if (found == dicThemeAsset.end()) return nullptr;
    // Whoever asks for a theme's pictures is about to show them, and a level shows one theme: the one shown before
    // lets its pixels go, so that level after level holds one theme's pictures.
    if (shown_ && shown_ != found->second) {
        shown_->Release();
        retired_ = shown_;
    }
    shown_ = found->second;
    if (upload) found->second->Upload();
    return found->second;
}

engine::Promise<> BgTexManagerCastleIn::PrepareTheme(bool goose) {
    ListLevelPages(goose);
    if (ThemeReady(goose) && pagesToPrepare_.empty()) return engine::Promise<>::Resolved();
    // A manager that cannot run routines uploads the theme at once rather than hold up the load; the pages wait
    // for their first draw.
    if (!IsActiveAndEnabled()) {
        goose ? GooseTheme() : MainLineTheme();
        pagesToPrepare_.clear();
        return engine::Promise<>::Resolved();
    }
    engine::Promise<> done;
    StartRoutine(PrepareThemeSlowly(goose, done));
    return done;
}

engine::Routine BgTexManagerCastleIn::PrepareThemeSlowly(bool goose, engine::Promise<> done) {
    bool themed = false;
    while (!PrepareThemeStep(goose)) {
        themed = true;
        co_await engine::NextFrame();
    }
    // A page costs as much as a theme's pictures together: each gets a frame of its own.
    if (themed) co_await engine::NextFrame();
    while (!PreparePagesStep()) co_await engine::NextFrame();
    done.Resolve();
}

void BgTexManagerCastleIn::ListLevelPages(bool goose) {
    pagesToPrepare_.clear();
    engine::UiSystem* ui = engine::UiSystem::Current();
    engine::TemplateLibrary* library = Qv::RDCenter::Vista::TemplateViewAssetLoader::DefaultLibrary();
    auto* root = Qv::RDCenter::Vista::UIRoot::Instance();
    if (!ui || !library || !engine::RenderSystem::Current()) return;
    // The level scene with its HUD, then the panels that the level opens as it starts.
    std::vector<std::string> templates = {goose ? "level/CastleIn_daE" : "level/CastleIn"};
    const std::vector<std::string_view> panels =
        goose ? std::vector<std::string_view>{UIPanelName::castleinTop, UIPanelName::DaEBottomBtnS,
                                              UIPanelName::VideoGuideTip}
              : std::vector<std::string_view>{UIPanelName::castleinTop, UIPanelName::castleinBottom};
    for (const std::string_view panel : panels) {
        if (root) templates.push_back(root->TranslateToAssetPath(std::string(panel)));
    }
    std::vector<std::uint32_t> pages;
    for (const std::string& name : templates) {
        try {
            for (const std::string& sprite : library->SpriteNames(name)) {
                if (!ui->Sprites().Has(sprite)) continue;
                const std::uint32_t page = ui->Sprites().Find(sprite)->texture;
                if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
            }
        } catch (const std::exception& error) {
            // Such a screen reads its pages as it is drawn.
            engine::LogError("{}", error.what());
        }
    }
    pagesToPrepare_.assign(pages.rbegin(), pages.rend());
}

bool BgTexManagerCastleIn::PreparePagesStep() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) pagesToPrepare_.clear();
    // Pages already up are only marked as drawn, so that the budget keeps them too; the turn ends at the first read.
    while (!pagesToPrepare_.empty()) {
        const std::uint32_t page = pagesToPrepare_.back();
        pagesToPrepare_.pop_back();
        if (render->GetRenderer().PrepareTexture(engine::TextureId{page})) break;
    }
    return pagesToPrepare_.empty();
}

bool BgTexManagerCastleIn::PrepareThemeStep(bool goose) {
    if (loadZCL_BK_ImgDone <= 0) return true;
    const std::shared_ptr<const ThemeAssetData> theme = goose ? GooseTheme(false) : MainLineTheme(false);
    return !theme || theme->UploadSome(kThemeUploadPixelsPerFrame);
}

bool BgTexManagerCastleIn::ThemeReady(bool goose) {
    if (loadZCL_BK_ImgDone <= 0) return true;
    const std::shared_ptr<const ThemeAssetData> theme = goose ? GooseTheme(false) : MainLineTheme(false);
    return !theme || !theme->pictureFiles || theme->pictureFiles->uploaded;
}

std::shared_ptr<const ThemeAssetData> BgTexManagerCastleIn::MainLineTheme(bool upload) {
    const auto* level = Game::Instance().GetModule<LevelModule>();
    if (!level) return nullptr;
    const int current = level->GetLevelData().CurLevel;
    if (!castleCache || castleCache->LevelID != current) {
        const Conf::Castle* row = ConfigManager::Instance().GetCastleById(current);
        if (!row) return nullptr;
        castleCache = *row;
    }
    return Theme(castleCache->DepositBoard, upload);
}

std::shared_ptr<const ThemeAssetData> BgTexManagerCastleIn::GooseTheme(bool upload) {
    const auto* goose = Game::Instance().GetModule<GooseLevelModule>();
    const auto* scene = Game::Instance().GetModule<SceneModule>();
    if (!goose) return nullptr;
    const int grade = scene ? static_cast<int>(scene->GetGooseLevelModel()) : GooseLevelModelType::Normal;
    const auto& rows =
        grade == GooseLevelModelType::Normal ? goose->normalCastleDaEThemeDic : goose->difficultyCastleDaEThemeDic;
    auto row = rows.find(goose->GetGooseLevelCurLevel(grade));
    return row == rows.end() || !row->second ? nullptr : Theme(row->second->Theme, upload);
}

BgTexManagerCastleIn::ZCLImgInfo BgTexManagerCastleIn::InfoOf(const ThemeAssetData* theme, int index) {
    ZCLImgInfo info;
    info.index = index;
    if (!theme) return info;
    info.zcTex = theme->FindZCLTex(NormalCellName(index, theme->themeName));
    info.lrTex = theme->FindZCLTex(FilledCellName(index, theme->themeName));
    info.warningTex = theme->FindZCLTex(WarningCellName(theme->themeName));
    zCLImgInfos.push_back(info);
    return info;
}

BgTexManagerCastleIn::ZCLImgInfo BgTexManagerCastleIn::GetCLImgInfo(int index) {
    return InfoOf(MainLineTheme().get(), index);
}

BgTexManagerCastleIn::ZCLImgInfo BgTexManagerCastleIn::getCLImgInfoDae(int index) {
    return InfoOf(GooseTheme().get(), index);
}

ThemeTextureRef BgTexManagerCastleIn::GetGBottomImg() {
    const auto theme = MainLineTheme();
    gBottomTex = theme ? theme->bgBottomTex : nullptr;
    return gBottomTex;
}

ThemeTextureRef BgTexManagerCastleIn::GetGBottomImgDae() {
    const auto theme = GooseTheme();
    return theme ? theme->bgBottomTex : nullptr;
}

void BgTexManagerCastleIn::ReleaseRetired() {
    if (retired_ && retired_ != shown_) retired_->Release();
    retired_.reset();
}

void BgTexManagerCastleIn::LoadTex() {
    setUpRockSitTexState = 0;
}

void BgTexManagerCastleIn::ClearAndDestroyTex() {
    // The pictures belong to the loaded themes, which stay for the whole run; only the references go.
    gBottomTex.reset();
    zCLImgInfos.clear();
}

void GBottomObj::OnEnable() {
    if (init) return;
    init = true;
    StartRoutine(SetUpBottom());
}

engine::Routine GBottomObj::SetUpBottom() {
    BgTexManagerCastleIn& themes = BgTexManagerCastleIn::Instance();
    themes.hadSetUpGBottomTex = 0;
    while (themes.loadZCL_BK_ImgDone <= 0) co_await engine::EndOfFrame();
    themes.hadSetUpGBottomTex = 1;
    // A level opened without the loading screen uploads its theme here, over the frames after its first, which
    // already draws the whole level for the first time.
    while (!themes.ThemeReady(false)) {
        co_await engine::NextFrame();
        themes.PrepareThemeStep(false);
    }
    // Without the theme's picture the bottom keeps the scene's own.
    if (const ThemeTextureRef bottom = themes.GetGBottomImg(); bottom && meshRender)
        meshRender->sprite = bottom->sprite;
    themes.hadSetUpGBottomTex = 2;
    // The level before is gone now, and with it whatever drew the theme before in the frames under the loading
    // screen.
    themes.ReleaseRetired();
}

void SwitchBGByLevel::OnEnable() {
    for (const auto& node : AGroup)
        if (node) node->SetActive(false);
}

}  // namespace Tandu::Game
