#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "content/config/ConfigManager.h"
#include "engine/device/PreferenceStore.h"
#include "engine/render/SceneDrawable.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CodexPanel.h"
#include "meta/cards/ShellRoot.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/CodexModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/net/records/CodexData.h"
#include "shell/net/records/SystemUnlockData.h"
#include "storage/VltHelper.h"
#include "support/TempFolder.h"

namespace Tandu::Cards {
namespace {

using Qv::RDCenter::Vista::QvVista;

/// The collection open over the real window root and the started shell, every toy owning its quality-3 card, so
/// that every cell carries a glow.
class CodexClip : public ShellRoot {
protected:
    void SetUp() override {
        ShellRoot::SetUp();
        // The collection takes the card table as its module starts.
        ConfigManager& config = ConfigManager::Instance();
        if (!config.loadDone) config.Startup();
        for (int frame = 0; frame < 600 && !config.loadDone; ++frame) world.RunFrames(1);
        ASSERT_TRUE(config.loadDone);
        auto& services = Game::ShellServices::Get();
        services.requestData = [](std::int32_t, std::string) {
            return engine::Promise<std::string>::Rejected("no server in this test");
        };
        services.showStartupError = [](const std::string&, std::function<void()>) {};
        StartGame();
        SystemUnlockData unlocks;
        for (int id = 1; id <= static_cast<int>(Game::SystemFunction::Codex) + 1; ++id)
            unlocks.SystemUnlockList.push_back({.IsUnlock = true, .SystemId = id});
        Game::Game::Instance().GetModule<Game::SystemUnlockModule>()->SetSystemUnlockData(WriteRecordText(unlocks));
        CodexData record;
        record.CodexProgress.ProgressLevel = 1;
        for (const auto& [id, row] : ConfigManager::Instance().collection_cardLoader.DicItem)
            if (row && row->Quality == 3) record.CodexCardDic[id] = 1;
        ASSERT_FALSE(record.CodexCardDic.empty());
        auto* codex = Game::Game::Instance().GetModule<Game::CodexModule>();
        // No score chests: the bar's chest picture wants the sprite atlas, which this test does not load.
        codex->codexBoxListJson.clear();
        codex->SetCodexData(WriteRecordText(record), "", 1);
    }

    CodexPanel* OpenCodex() {
        QvVista::GetOrOpenPanelUIWindow("CodexPanel");
        world.RunFrames(4);
        return ViewOf<CodexPanel>("CodexPanel");
    }
    /// The mask's rectangle in the world as the glows must carry it: lowest x and y, highest x and y.
    static glm::vec4 MaskRect(const CodexPanel& panel) {
        const MRectMask2D::Corners corners = panel.m_RectMask2D->WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }
    /// The clip each renderer of the glows hung in cells carries; a renderer without one counts as a zero rectangle.
    static std::vector<glm::vec4> HungClips(const CodexPanel& panel) {
        std::vector<glm::vec4> clips;
        for (const auto& effect : panel.ShownEffects()) {
            if (!effect || !effect->ActiveInTree()) continue;
            for (const engine::SceneDrawable* renderer : effect->FindAllInChildren<engine::SceneDrawable>()) {
                const engine::WorldClip clip = renderer->Clip();
                clips.push_back(clip.use ? clip.rect : glm::vec4(0));
            }
        }
        return clips;
    }
};

TEST_F(CodexClip, GlowsAreCutToTheGridsMaskWhereverTheyScrollAndLetGoAtClose) {
    CodexPanel* panel = OpenCodex();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_RectMask2D) << "the grid's mask, bound or found";
    const glm::vec4 rect = MaskRect(*panel);
    ASSERT_LT(rect.x, rect.z);
    ASSERT_LT(rect.y, rect.w);
    std::vector<glm::vec4> clips = HungClips(*panel);
    ASSERT_GE(clips.size(), 8u) << "a rim and sparkles in each card shown";
    for (const glm::vec4& clip : clips) EXPECT_EQ(clip, rect);
    // The last shown row hangs over the grid's lower edge: its glows are the ones the cut is for.
    const bool straddles = std::ranges::any_of(panel->ShownEffects(), [&rect](const auto& effect) {
        return effect && effect->ActiveInTree() && effect->Position().y > rect.y && effect->Position().y - 100 < rect.y;
    });
    EXPECT_TRUE(straddles);

    // Scrolling binds cells further down with glows from the pools: each carries the same rectangle, and no glow is
    // listed twice.
    auto* scroll = panel->grid->GetNode().Find<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetNormalizedPosition({0, 0.5f});
    world.RunFrames(3);
    clips = HungClips(*panel);
    ASSERT_FALSE(clips.empty());
    for (const glm::vec4& clip : clips) EXPECT_EQ(clip, rect);
    std::set<const engine::Node*> distinct;
    for (const auto& effect : panel->ShownEffects()) distinct.insert(effect.Get());
    EXPECT_EQ(distinct.size(), panel->ShownEffects().size());

    // The mask itself moving (the panel slides) moves every glow's rectangle with it on the next pass.
    auto* frame = panel->GetNode().Find<engine::UiRect>();
    ASSERT_NE(frame, nullptr);
    frame->anchoredPosition.y += 40;
    world.RunFrames(2);
    const glm::vec4 moved = MaskRect(*panel);
    EXPECT_NEAR(moved.y, rect.y + 40, 0.5f);
    for (const glm::vec4& clip : HungClips(*panel)) EXPECT_EQ(clip, moved);
    frame->anchoredPosition.y -= 40;

    // At close every pooled glow lets go of its block; the next opening cuts them again.
    std::vector<engine::Handle<engine::Node>> glows = panel->ShownEffects();
    QvVista::ClosePanelUIWindow("CodexPanel");
    world.RunFrames(2);
    for (const auto& effect : glows)
        for (const engine::SceneDrawable* renderer : effect->FindAllInChildren<engine::SceneDrawable>(true))
            EXPECT_FALSE(renderer->HasPropertyBlock());
    panel = OpenCodex();
    ASSERT_NE(panel, nullptr);
    world.RunFrames(2);
    clips = HungClips(*panel);
    ASSERT_FALSE(clips.empty());
    for (const glm::vec4& clip : clips) EXPECT_EQ(clip, MaskRect(*panel));
}

}  // namespace
}  // namespace Tandu::Cards
