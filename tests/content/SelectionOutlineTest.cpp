/*
 * Draws a baked toy in a headless host and counts outline-coloured pixels to see what the
 * selection manager does. Tests change the manager's list or settings, then call Frame, which
 * steps the host, draws and reads the picture back. The checks compare pixel counts between frames
 * and read the renderer's selected flag. Faults are reset before each test and must still be zero
 * once the host is gone, so skipped renderers may not raise any either.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/render/SelectionManage.h"
#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "support/BakedContentFolder.h"

namespace content::testing {
namespace {

constexpr int kSize = 96;

/// A headless host looking at one baked toy, with a selection manager in the scene.
class SelectionOutline : public ::testing::Test {
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so the baked
    // content is in place for the host's whole life.
    engine::testing::UseBakedContent content_;

protected:
    void SetUp() override {
        engine::ResetFaults();
        host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {kSize, kSize}});
        host->GetRenderer().SetQuality(engine::QualityFor(engine::QualityLevel::Lowest));
        engine::Handle<engine::Node> camera = engine::Node::Create("camera");
        camera->SetLocalPosition({0, 0.3f, -4.0f});
        auto& lens = camera->Add<engine::SceneCamera>();
        lens.clearColour = true;
        lens.fieldOfView = 40;
        engine::Node::Create("light")->Add<engine::KeyLight>();
        toy = engine::Node::Create("toy");
        renderer = &toy->Add<engine::ModelRenderer>();
        renderer->model = "frog";
        selection = &engine::Node::Create("selection")->Add<SelectionManage>();
    }
    void TearDown() override {
        // The host goes first so that faults raised while it shuts down are counted too.
        host.reset();
        EXPECT_EQ(engine::FaultCount(), 0);
    }

    // The order matters: the step comes before the draw and the draw before the read, so a change
    // made just before the call is already in the returned picture.
    engine::Bitmap Frame() {
        host->Step(false);
        host->GetRenderSystem().DrawNow();
        return host->GetRenderer().ReadPixels();
    }

    /// Pixels close to the outline colour.
    static int OutlinePixels(const engine::Bitmap& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const glm::ivec4 p = image.At(x, y);
                // All three limits must hold, which picks a strong yellow. A pixel of (255, 230,
                // 20) counts, while a light grey of (230, 230, 230) fails on its blue part.
                if (p.r > 220 && p.g > 200 && p.b < 60) ++count;
            }
        }
        return count;
    }

    std::unique_ptr<engine::Host> host;
    engine::Handle<engine::Node> toy;
    engine::ModelRenderer* renderer = nullptr;
    SelectionManage* selection = nullptr;
};

TEST_F(SelectionOutline, AListedToyIsOutlinedUntilItIsRemoved) {
    // The picture without a selection shows that the toy has no pixels of this colour itself, so
    // later counts belong to the outline alone.
    const engine::Bitmap plain = Frame();
    EXPECT_EQ(OutlinePixels(plain), 0);

    selection->AddRender(*toy);
    selection->AddRender(*toy);
    const engine::Bitmap outlined = Frame();
    // The process id in the file name keeps test runs at the same time from overwriting each
    // other's picture.
    host->Screenshot(
        (std::filesystem::temp_directory_path() / ("selected-toy-" + std::to_string(::getpid()) + ".png")).string());
    EXPECT_TRUE(renderer->selected);
    EXPECT_GT(OutlinePixels(outlined), 20) << "the screenshot shows the outline";

    selection->RemoveRender(*toy);
    Frame();
    EXPECT_TRUE(renderer->selected) << "added twice, removed once: still outlined";

    selection->ScaleSelectWidth(3);
    const int wide = OutlinePixels(Frame());
    EXPECT_GT(wide, OutlinePixels(outlined)) << "a wider outline covers more pixels";
    // The factor applies to the default width, not to the current one: after a factor of 3, a
    // factor of 1 brings back the default instead of leaving the outline three times as wide.
    selection->ScaleSelectWidth(1);
    EXPECT_FLOAT_EQ(selection->selectionWidth, SelectionManage::kDefaultWidth);

    selection->isOn = false;
    EXPECT_EQ(OutlinePixels(Frame()), 0) << "switched off while a dialog is open";
    selection->isOn = true;
    // This second removal matches the second AddRender, and only now is the toy no longer listed.
    selection->RemoveRender(*toy);
    EXPECT_EQ(OutlinePixels(Frame()), 0);
    EXPECT_FALSE(renderer->selected);
}

TEST_F(SelectionOutline, TheHardnessShapesTheOutlinesOuterEdge) {
    EXPECT_FLOAT_EQ(SelectionManage::SoftPixels(0.1f), 1.0f) << "the default hardness fades over one drawn pixel";
    EXPECT_LT(SelectionManage::SoftPixels(1.0f), 0.01f);
    EXPECT_GT(SelectionManage::SoftPixels(0.0f), 1.0f);

    selection->AddRender(*toy);
    const engine::Bitmap normal = Frame();
    selection->outlineHardness = 1;
    const engine::Bitmap hard = Frame();
    int changed = 0;
    for (int y = 0; y < kSize; ++y) {
        // Each comparison adds 0 or 1, so the sum is the number of differing pixels out of 96 by
        // 96, or 9216.
        for (int x = 0; x < kSize; ++x) changed += normal.At(x, y) != hard.At(x, y);
    }
    EXPECT_GT(changed, 0) << "a hard edge loses the fade";
    EXPECT_LT(OutlinePixels(hard), OutlinePixels(normal)) << "the nearly covered pixels of the fade go";
    selection->outlineHardness = 0;
    EXPECT_GE(OutlinePixels(Frame()), OutlinePixels(normal)) << "a soft edge reaches at least as far";
}

TEST_F(SelectionOutline, InactiveAndModelessRenderersAreSkipped) {
    auto& empty = engine::Node::Create("empty")->Add<engine::ModelRenderer>();
    // The second renderer has no model, so it stays unselected although it is listed. The toy is
    // listed while active, then switched off and on again to show that it is taken up again
    // without being added anew.
    selection->AddRenderS({renderer, &empty});
    toy->SetActive(false);
    Frame();
    EXPECT_FALSE(empty.selected);
    toy->SetActive(true);
    Frame();
    EXPECT_TRUE(renderer->selected);
    // The list still has an entry for the destroyed toy when the next frame runs. From here on the
    // test looks only at the list's size and no longer uses the renderer pointer.
    engine::Destroy(toy);
    Frame();
    EXPECT_EQ(selection->selectionRenderer.size(), 2u) << "skipped, not removed";
}

}  // namespace
}  // namespace content::testing
