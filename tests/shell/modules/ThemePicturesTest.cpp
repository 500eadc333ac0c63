/*
 * Checks how a theme uploads, releases and reloads its pictures by comparing the renderer's
 * texture bytes and reading back a drawn pixel. `SetUp` writes a plain red picture into a
 * temporary content folder and shows it on an image that fills a small headless window. The test
 * then takes the theme through upload, release, a draw while released, a second release and a
 * second upload. The fault count is checked at the very end, so faults during teardown fail the
 * test too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "shell/modules/BgTexManagerCastleIn.h"

namespace Tandu::Game {
namespace {

constexpr int kScreen = 64;
// At 4 bytes a pixel the picture takes 1024 bytes, and the smaller copies add a third, 341, for
// the 1365 bytes expected below.
constexpr int kPicture = 16;
// Theme pictures keep smaller copies: the box bottom is drawn far below its size.
constexpr std::size_t kPictureBytes = kPicture * kPicture * 4 + kPicture * kPicture * 4 / 3;

/// A headless game window over a content folder with one theme's pictures, and an image that shows one of them.
class ThemePicturesTest : public testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps an audio driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::ResetFaults();
        previous_ = engine::ContentFolder();
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("theme-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "themes/ShaTan");
        engine::Bitmap red{kPicture, kPicture, std::vector<std::uint8_t>(kPicture * kPicture * 4, 0)};
        // Sets the first and fourth byte of each pixel, red and alpha, which gives the (255, 0, 0,
        // 255) that `Drawn` must read.
        for (std::size_t texel = 0; texel < red.rgba.size(); texel += 4) red.rgba[texel] = red.rgba[texel + 3] = 255;
        engine::WritePng(red, (folder_ / "themes/ShaTan/bottom.png").string());
        engine::SetContentFolder(folder_);
        host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {kScreen, kScreen}});
        canvas = engine::Node::Create("canvas");
        canvas->Add<engine::UiCanvas>().referenceResolution = {kScreen, kScreen};
        engine::Handle<engine::Node> node = engine::Node::Create("bottom", canvas);
        // Stretched over the whole canvas, so the middle pixel lies on the image.
        node->Add<engine::UiRect>().Stretch();
        image = &node->Add<engine::Image>();
    }
    void TearDown() override {
        // The canvas is destroyed while the host still exists, and one more step lets the host
        // deal with that before it goes. The folder is removed only when nothing uses it.
        engine::Destroy(canvas);
        host->Step(false);
        host.reset();
        engine::SetContentFolder(previous_);
        std::filesystem::remove_all(folder_);
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    /// The middle pixel of a drawn frame.
    glm::ivec4 Drawn() {
        // Layout comes first, since a draw without it could use a rectangle not yet stretched.
        host->GetUi().RunLayout();
        host->GetRenderSystem().DrawNow();
        return host->GetRenderer().ReadPixels().At(kScreen / 2, kScreen / 2);
    }
    std::size_t TextureBytes() { return host->GetRenderer().TextureBytes(); }

    std::unique_ptr<engine::Host> host;
    engine::Handle<engine::Node> canvas;
    engine::Image* image = nullptr;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(ThemePicturesTest, AThemeLetsItsPicturesGoForAnotherAndReadsThemAgainWhenShownOrDrawnAgain) {
    ThemeAssetData theme;
    theme.themeName = "ShaTan";
    theme.bgBottomTex =
        std::make_shared<ThemeTexture>(ThemeTexture{"bottom", "themes/ShaTan/bottom", glm::vec2(kPicture)});
    // No such file is written, so the upload must pass over this picture, and without raising a
    // fault, since `TearDown` expects none.
    theme.lstZanCunLan = {
        std::make_shared<ThemeTexture>(ThemeTexture{"absent", "themes/ShaTan/absent", glm::vec2(kPicture)})};
    theme.pictureFiles = std::make_shared<ThemePictureFiles>();
    theme.pictureFiles->files = {{"themes/ShaTan/bottom.png", "themes/ShaTan/bottom"},
                                 {"themes/ShaTan/absent.png", "themes/ShaTan/absent"}};
    image->sprite = "themes/ShaTan/bottom";
    // A baseline, because the renderer may hold textures of its own; later checks look only at the
    // difference.
    const std::size_t before = TextureBytes();

    theme.Upload();
    EXPECT_FALSE(host->GetUi().Sprites().Has("themes/ShaTan/absent")) << "a missing file leaves the scene's picture";
    EXPECT_EQ(TextureBytes(), before + kPictureBytes);
    EXPECT_EQ(Drawn(), glm::ivec4(255, 0, 0, 255));

    theme.Release();
    EXPECT_EQ(TextureBytes(), before) << "the pixels go";
    EXPECT_FALSE(theme.pictureFiles->uploaded);
    EXPECT_EQ(theme.pictureFiles->files.size(), 2u) << "the files stay for the next upload";
    // The image still names the sprite after the release, so drawing it loads the file again, and
    // the bytes return without an `Upload`.
    EXPECT_EQ(Drawn(), glm::ivec4(255, 0, 0, 255)) << "a picture drawn after all is read again, not lost";
    EXPECT_EQ(TextureBytes(), before + kPictureBytes);
    theme.Release();
    EXPECT_EQ(TextureBytes(), before) << "letting go again drops what the draw read back";

    theme.Upload();
    EXPECT_EQ(TextureBytes(), before + kPictureBytes) << "shown again, the theme holds one copy of each picture";
    EXPECT_EQ(Drawn(), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(TextureBytes(), before + kPictureBytes);
}

}  // namespace
}  // namespace Tandu::Game
