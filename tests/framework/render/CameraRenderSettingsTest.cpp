/*
 * Renders a small headless scene and reads pixels back to check that one camera can override fog
 * while the scene's own setting stays put. SetUp builds the cameras, a light, a toy and the fog;
 * Magenta() draws a frame and reduces each half of it to one number. The test then alters the left
 * camera's settings or the scene's fog and measures again, with the right half as the control.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Node.h"
#include "framework/render/CameraRenderSettings.h"
#include "support/BakedContentFolder.h"

namespace Qv::RDCenter {
namespace {

constexpr int kSize = 64;

/// Two cameras side by side looking at a toy in a scene with thick magenta fog.
class CameraFog : public testing::Test {
    engine::testing::UseBakedContent content_;

protected:
    void SetUp() override {
        engine::ResetFaults();
        host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {kSize, kSize}});
        // The depths make the left camera draw before the right one, so an override that leaked
        // out of the left draw would show in the right half.
        left = Camera("left", {0, 0, 0.5f, 1}, 0);
        right = Camera("right", {0.5f, 0, 0.5f, 1}, 1);
        engine::Node::Create("light")->Add<engine::KeyLight>();
        engine::Node::Create("toy")->Add<engine::ModelRenderer>().model = "ball";
        // Fog ends at distance 2 while the cameras stand 3 units back, so the toy is swallowed by
        // magenta unless fog is off.
        Render().SetFog({.enabled = true, .colour = {1, 0, 1}, .start = 1, .end = 2});
    }
    void TearDown() override {
        // The host goes before the count is read, so faults raised during its shutdown are counted
        // too.
        host.reset();
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    static engine::Handle<engine::Node> Camera(const std::string& name, glm::vec4 viewport, float depth) {
        engine::Handle<engine::Node> node = engine::Node::Create(name);
        node->SetLocalPosition({0, 0.3f, -3.0f});
        auto& camera = node->Add<engine::SceneCamera>();
        camera.clearColour = true;
        camera.viewport = viewport;
        camera.depth = depth;
        return node;
    }
    engine::RenderSystem& Render() { return host->GetRenderSystem(); }
    /// How magenta the middle of each half is: the toy seen by the left and by the right camera.
    std::pair<int, int> Magenta() {
        Render().DrawNow();
        const engine::Bitmap image = host->GetRenderer().ReadPixels();
        const auto magenta = [&](int x) {
            const glm::ivec4 pixel = image.At(x, kSize / 2);
            // Pure magenta (255, 0, 255) gives 255, while white or any grey gives 0, so a brightly
            // lit toy is not mistaken for fog.
            return std::min(pixel.r, pixel.b) - pixel.g;
        };
        // With kSize 64 the columns read are 16 and 48.
        return {magenta(kSize / 4), magenta(kSize * 3 / 4)};
    }

    std::unique_ptr<engine::Host> host;
    engine::Handle<engine::Node> left;
    engine::Handle<engine::Node> right;
};

TEST_F(CameraFog, ACameraWithoutFogDrawsBesideOneWithItAndTheSceneKeepsItsFog) {
    const auto [bothLeft, bothRight] = Magenta();
    EXPECT_GT(bothLeft, 200);
    EXPECT_GT(bothRight, 200);

    auto& settings = left->Add<CameraRenderSettings>();
    settings.Reset();
    EXPECT_TRUE(settings.fog) << "it starts from the scene's switch";
    settings.fog = false;
    host->Step(false);
    const auto [clearLeft, foggedRight] = Magenta();
    EXPECT_LT(clearLeft, 60) << "the left camera draws the toy without fog";
    EXPECT_GT(foggedRight, 200) << "the camera after it has the scene's fog again";
    EXPECT_TRUE(Render().SceneFog().enabled);
    EXPECT_FALSE(settings.dirty);
    EXPECT_EQ(settings.camera.Get(), left->Find<engine::SceneCamera>());

    settings.SetEnabled(false);
    EXPECT_GT(Magenta().first, 200) << "switched off, it leaves the camera to the scene";
    // Changing only the switch in a copy keeps the scene's colour and distances, which the left
    // camera's own fog is still expected to use below.
    engine::Fog off = Render().SceneFog();
    off.enabled = false;
    Render().SetFog(off);
    settings.SetEnabled(true);
    // No Step comes between this change and the next draw, so the draw itself has to pick it up.
    settings.fog = true;
    const auto [foggedLeft, clearRight] = Magenta();
    EXPECT_GT(foggedLeft, 200) << "a camera can have fog in a scene without";
    EXPECT_LT(clearRight, 60);
    EXPECT_FALSE(Render().SceneFog().enabled);
}

}  // namespace
}  // namespace Qv::RDCenter
