/*
 * Steps a headless host frame by frame and checks how the measured frame rate lowers the picture
 * quality and how it comes back. FPSManager publishes the rate in curFrame, and RendoChanger reads
 * it and gives up outlines first, then bloom, then render scale in steps. The tests look at the
 * outcome through the renderer's quality, the log, the Level stub and differences between
 * pictures. The meter, the level pointer and the user data are reached through statics, so a test
 * that changes them puts them back or destroys its nodes before it ends.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/quality/FPSManager.h"
#include "content/quality/MaxFrameRatio.h"
#include "content/quality/QualityLevels.h"
#include "content/quality/RendoChanger.h"
#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/Volume.h"
#include "engine/scene/Node.h"
#include "storage/UserDataManager.h"
#include "support/BakedContentFolder.h"

namespace content::testing {
namespace {

constexpr int kSize = 64;

/// A level that records whether its outlines were switched off.
struct Level : ILevelOutlines {
    // Kind 3 is the goose level, which keeps its outlines; the default 0 lets them be switched
    // off.
    int kind = 0;
    bool outlinesOff = false;
    int LevelKind() const override { return kind; }
    void SwitchOutlinesOff() override { outlinesOff = true; }
};

/// A headless host looking at a lit toy, as under the driver.
class AdaptiveQuality : public ::testing::Test {
    // Constructed with the fixture, so the baked content is in place before SetUp creates the
    // host, and it outlives the host that TearDown resets.
    engine::testing::UseBakedContent content_;

protected:
    void SetUp() override {
        engine::ResetFaults();
        host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {kSize, kSize}});
        QualityLevels::SetQualityLevel(QualityLevels::kNormal);
        engine::Handle<engine::Node> camera = engine::Node::Create("camera");
        camera->SetLocalPosition({0, 0.3f, -3.0f});
        camera->Add<engine::SceneCamera>().clearColour = true;
        engine::Node::Create("light")->Add<engine::KeyLight>();
        engine::Node::Create("toy")->Add<engine::ModelRenderer>().model = "ball";
        RendoChanger::level = &level;
        listener_ =
            engine::AddLogListener([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        engine::RemoveLogListener(listener_);
        // The static pointer refers to a member of this fixture and would dangle in the next test.
        RendoChanger::level = nullptr;
        // The host goes before the fault check, so faults raised while it shuts down count too.
        host.reset();
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    void Run(double seconds) {
        // Seconds become frames at 60 per second, rounded to the nearest: Run(1.05) steps 63
        // frames and Run(0.6) steps 36.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) host->Step(false);
    }
    engine::Bitmap Picture() {
        // Draws first, so the pixels show the present state and not that of the last stepped
        // frame.
        host->GetRenderSystem().DrawNow();
        return host->GetRenderer().ReadPixels();
    }
    float Scale() const { return host->GetRenderer().Quality().renderScale; }
    bool Logged(std::string_view part) const {
        return std::ranges::any_of(lines,
                                   [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::unique_ptr<engine::Host> host;
    Level level;
    std::vector<std::string> lines;

private:
    int listener_ = 0;
};

// Counts colour channels rather than pixels, so one pixel can add up to four. A difference of 8 is
// tolerated and 9 counts. Pictures of unequal size return the pixel count of the first, 4096 for
// 64 by 64, and are never compared by index.
int Different(const engine::Bitmap& a, const engine::Bitmap& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int count = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) count += std::abs(a.rgba[i] - b.rgba[i]) > 8;
    return count;
}

TEST_F(AdaptiveQuality, TheMeterReadsSixtyWithoutADisplayAndALaterMeterGoes) {
    auto& meter = engine::Node::Create("meter")->Add<FPSManager>();
    engine::Handle<engine::Node> second = engine::Node::Create("second");
    // No reference to this component is kept, because it takes itself off the node; the test looks
    // it up again through the node.
    second->Add<FPSManager>();
    EXPECT_EQ(FPSManager::instance, &meter);
    EXPECT_EQ(meter.curFrame, 0);
    // 63 frames carry the meter just past its first full second; until then curFrame is 0.
    Run(1.05);
    EXPECT_EQ(meter.curFrame, 60);
    EXPECT_EQ(second->Find<FPSManager>(), nullptr) << "the later meter removed itself";

    UserDataManager::Instance().equitShapeLineState = -1;
    Run(2);
    EXPECT_EQ(meter.curFrame, 60) << "outlines off for good stop the meter";
    // The user data is a singleton, so the outlines state is put back for later tests.
    UserDataManager::Instance().equitShapeLineState = 0;
    engine::Destroy(engine::Handle<engine::Object>(&meter));
    host->Step(false);
}

TEST_F(AdaptiveQuality, ASlowDeviceStepsDownAndEachStepChangesPixels) {
    auto changer = engine::Node::Create("changer");
    auto& volume = changer->Add<engine::Volume>();
    changer->Add<RendoChanger>().bloomVolume = engine::Handle<engine::Volume>(&volume);
    engine::Bitmap before = Picture();
    // The extra tenth of a second puts the runs out of phase with the checks: each Run(1) below
    // then holds exactly one further step and never ends on the moment of a check.
    Run(1.1);
    EXPECT_TRUE(level.outlinesOff) << "a meter that never measured counts the device as slow";
    // The log line begins with the frame rate that was read: 0 here as there is no meter, 40 in
    // the goose test.
    EXPECT_TRUE(Logged("0关闭描边"));
    Run(1);
    EXPECT_FALSE(host->GetRenderer().Quality().bloom);
    EXPECT_TRUE(Logged("0关闭泛光"));
    engine::Bitmap withoutBloom = Picture();
    EXPECT_GT(Different(before, withoutBloom), 0) << "bloom changes pixels";
    // Each step is compared with the picture just before it, so a step without effect cannot hide
    // behind an earlier one.
    before = withoutBloom;
    for (const float scale : {0.9f, 0.85f, 0.8f}) {
        Run(1);
        EXPECT_FLOAT_EQ(Scale(), scale);
        const engine::Bitmap stepped = Picture();
        EXPECT_GT(Different(before, stepped), 0) << "the step to " << scale << " changes pixels";
        before = stepped;
    }
    EXPECT_TRUE(Logged("屏幕分辨率降至0.8"));
    EXPECT_FALSE(host->GetRenderer().Quality().bloom) << "the quality steps keep bloom off";

    EXPECT_FALSE(volume.bloomActive);

    engine::Destroy(changer);
    // Quality is read only after a further frame, once the destroyed node has been dealt with.
    host->Step(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "leaving the level restores the normal quality";
    EXPECT_TRUE(host->GetRenderer().Quality().bloom) << "the switched-off glow went with its scene's volume";
}

TEST_F(AdaptiveQuality, TheGlowStepLogsAMissingVolumeAndPassesOverAProfileWithoutGlow) {
    engine::Handle<engine::Node> volumeNode = engine::Node::Create("volume");
    // The node is off while the flag is set, so the volume first becomes active with its glow
    // already off.
    volumeNode->SetActive(false);
    auto& plain = volumeNode->Add<engine::Volume>();
    plain.bloom = false;
    volumeNode->SetActive(true);
    host->Step(false);
    EXPECT_FALSE(host->GetRenderer().Quality().bloom) << "a volume without glow keeps the picture from glowing";

    auto missing = engine::Node::Create("missing");
    missing->Add<RendoChanger>();
    auto withoutGlow = engine::Node::Create("withoutGlow");
    withoutGlow->Add<RendoChanger>().bloomVolume = engine::Handle<engine::Volume>(&plain);
    Run(2.1);
    // Both changers reach the bloom step within 126 frames. Only the one without a volume logs
    // this failure; the other passes on silently.
    EXPECT_EQ(
        std::ranges::count_if(lines, [](const std::string& line) { return line == "关闭泛光失败，没有获取到组件"; }),
        1);
    EXPECT_FALSE(Logged("0关闭泛光"));

    engine::Destroy(volumeNode);
    engine::Destroy(missing);
    engine::Destroy(withoutGlow);
    host->Step(false);
    EXPECT_TRUE(host->GetRenderer().Quality().bloom) << "without a volume the glow follows the quality step";
}

TEST_F(AdaptiveQuality, FortyOneFramesPassAndGooseLevelsKeepTheirOutlines) {
    engine::Handle<engine::Node> meterNode = engine::Node::Create("meter");
    auto& meter = meterNode->Add<FPSManager>();
    // A still meter holds the rate the test sets.
    meterNode->SetActive(false);
    // 41 and 40 lie on the two sides of the limit: 41 still passes, 40 counts as slow.
    meter.curFrame = 41;
    auto changer = engine::Node::Create("changer");
    changer->Add<RendoChanger>();
    // Longer than the 5.1 seconds in which the slow device above takes all its steps.
    Run(6);
    EXPECT_FALSE(level.outlinesOff);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    level.kind = 3;
    meter.curFrame = 40;
    // Starts a check by hand with half a second's delay, which the 36 frames of the next run pass.
    changer->Find<RendoChanger>()->checkFps(0.5f);
    Run(0.6);
    EXPECT_FALSE(level.outlinesOff) << "goose levels keep their outlines";
    // The step is logged although the level kept its outlines.
    EXPECT_TRUE(Logged("40关闭描边"));
    engine::Destroy(meterNode);
    engine::Destroy(changer);
    host->Step(false);
}

TEST_F(AdaptiveQuality, TheTargetFrameRateIsSetWhenItsSceneStarts) {
    engine::DrawPacing& pacing = engine::World::Current().Pacing();
    auto fixed = engine::Node::Create("fixed");
    MaxFrameRatio& ratio = fixed->Add<MaxFrameRatio>();
    // Both fields are set before the first step, since the behaviour applies them when it starts.
    ratio.cust = true;
    ratio.frameTarget = 30;
    EXPECT_EQ(pacing.Target(), 0) << "nothing changes before the behaviour starts";
    host->Step(false);
    EXPECT_EQ(pacing.Target(), 30);

    // Without a fixed target the display's rate counts; a headless surface reports the common 60.
    engine::Node::Create("display")->Add<MaxFrameRatio>();
    host->Step(false);
    // The later behaviour replaces the 30 set by the first one.
    EXPECT_EQ(pacing.Target(), engine::Host::DisplayRefreshRate());
    EXPECT_GT(pacing.Target(), 0);
}

}  // namespace
}  // namespace content::testing
