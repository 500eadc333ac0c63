/*
 * Follows the texture memory of one model icon through loading, release and redrawing, in a
 * headless host with a temporary content folder. The renderer's byte count shows when the pixels
 * are held, and the screen's centre pixel shows that the picture is really drawn.
 */
#include "level/core/ModelIcon.h"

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

namespace Tandu::Game {
namespace {

constexpr int kScreen = 64;
constexpr int kIcon = 16;
// 16 x 16 texels of four bytes make 1024, plus a third more, cut to 341 by integer division: 1365
// bytes.
constexpr std::size_t kIconBytes = kIcon * kIcon * 4 + kIcon * kIcon * 4 / 3;

TEST(ModelIcon, ALevelsIconsLetTheirPixelsGoAsItEndsAndAreReadAgainWhenNextDrawn) {
    // The last argument, 0, keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::ResetFaults();
    const std::filesystem::path previous = engine::ContentFolder();
    // The process id keeps test programs that run side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("model-icon-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "icons");
    engine::Bitmap blue{kIcon, kIcon, std::vector<std::uint8_t>(kIcon * kIcon * 4, 0)};
    // Sets the blue and alpha bytes of each texel, for an opaque blue picture.
    for (std::size_t texel = 0; texel < blue.rgba.size(); texel += 4) blue.rgba[texel + 2] = blue.rgba[texel + 3] = 255;
    engine::WritePng(blue, (folder / "icons/duck.png").string());
    engine::SetContentFolder(folder);
    {
        // The host lives in an inner scope, so it is gone before its content folder is restored
        // and deleted.
        engine::Host host({.headless = true, .size = {kScreen, kScreen}});
        engine::Handle<engine::Node> canvas = engine::Node::Create("canvas");
        canvas->Add<engine::UiCanvas>().referenceResolution = {kScreen, kScreen};
        engine::Handle<engine::Node> node = engine::Node::Create("goal", canvas);
        // The image covers the whole canvas, so the centre pixel sampled below belongs to it.
        node->Add<engine::UiRect>().Stretch();
        engine::Image& image = node->Add<engine::Image>();
        const auto drawn = [&] {
            host.GetUi().RunLayout();
            host.GetRenderSystem().DrawNow();
            return host.GetRenderer().ReadPixels().At(kScreen / 2, kScreen / 2);
        };
        // The baseline is taken before the first icon is asked for, so later differences are the
        // icon's alone.
        const std::size_t before = host.GetRenderer().TextureBytes();

        image.sprite = ModelIconSprite("duck");
        EXPECT_EQ(image.sprite, "icons/duck");
        // The first request reads the picture at once, before anything is drawn.
        EXPECT_EQ(host.GetRenderer().TextureBytes(), before + kIconBytes);
        EXPECT_EQ(drawn(), glm::ivec4(0, 0, 255, 255));

        ReleaseModelIcons();
        EXPECT_EQ(host.GetRenderer().TextureBytes(), before) << "the level's icons go with it";
        EXPECT_EQ(ModelIconSprite("duck"), "icons/duck") << "the next level finds the sprite";
        EXPECT_EQ(host.GetUi().Sprites().Find("icons/duck")->pixelSize, glm::vec2(kIcon));
        EXPECT_EQ(host.GetRenderer().TextureBytes(), before) << "and reads the picture only to draw it";
        EXPECT_EQ(drawn(), glm::ivec4(0, 0, 255, 255));
        EXPECT_EQ(host.GetRenderer().TextureBytes(), before + kIconBytes);

        EXPECT_EQ(ModelIconSprite("swan"), "") << "a toy without a picture has no icon";
        engine::Destroy(canvas);
        host.Step(false);
    }
    engine::SetContentFolder(previous);
    std::filesystem::remove_all(folder);
    // Read after the host is destroyed, so faults raised during its shutdown count too.
    EXPECT_EQ(engine::FaultCount(), 0);
}

}  // namespace
}  // namespace Tandu::Game
