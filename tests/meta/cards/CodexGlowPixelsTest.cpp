#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "level/play/PlayedGame.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CodexPanel.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Cards {
namespace {

using Qv::RDCenter::Vista::QvVista;

/// The collection's look scene in the whole game, drawn headless.
class CodexGlowPixels : public Game::PlayedGame {
protected:
    engine::Bitmap Picture() {
        host->GetUi().RunLayout();
        host->GetRenderSystem().DrawNow();
        return host->GetRenderer().ReadPixels();
    }
    /// The pixels of a band of rows that differ between two pictures by more than a trace.
    static int Differing(const engine::Bitmap& a, const engine::Bitmap& b, int left, int right, int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const glm::ivec4 d = glm::abs(a.At(x, y) - b.At(x, y));
                count += std::max({d.r, d.g, d.b}) > 6;
            }
        return count;
    }
};

TEST_F(CodexGlowPixels, AGlowHalfOutsideTheGridIsCutAtItsEdge) {
    Start("CardsLookDev", 7);
    for (int tenth = 0; tenth < 300 && !QvVista::GetPanelUIWindow("CodexPanel"); ++tenth) Seconds(0.1);
    Seconds(1);
    auto* window = QvVista::GetPanelUIWindow("CodexPanel");
    auto* panel = window ? dynamic_cast<CodexPanel*>(window->viewBehaviour()) : nullptr;
    ASSERT_TRUE(panel && panel->m_RectMask2D);
    // The grid's edge on screen, and a glowing card that the lower edge runs through.
    const glm::vec4 mask = panel->m_RectMask2D->clipRect();
    const engine::UiSystem& ui = host->GetUi();
    CardItem* straddling = nullptr;
    glm::vec2 low{0};
    glm::vec2 high{0};
    for (const auto& effect : panel->ShownEffects()) {
        if (!effect || !effect->ActiveInTree()) continue;
        const engine::Node& face = *effect->Parent();
        const engine::UiBox box = engine::UiRect::BoxOf(face);
        low = ui.LocalToScreen(face, {box.min.x, box.max.y});
        high = ui.LocalToScreen(face, {box.max.x, box.min.y});
        if (low.y < mask.w && high.y > mask.w) {
            straddling = face.Parent() ? face.Parent()->FindInChildren<CardItem>(true) : nullptr;
            break;
        }
    }
    ASSERT_NE(straddling, nullptr) << "the look scene's last shown row hangs over the grid's lower edge";

    const int left = static_cast<int>(low.x) - 10;
    const int right = static_cast<int>(high.x) + 10;
    const int edge = static_cast<int>(mask.w);
    const engine::Bitmap clipped = Picture();
    for (const auto& effect : panel->ShownEffects())
        for (engine::SceneDrawable* renderer : effect->FindAllInChildren<engine::SceneDrawable>(true))
            renderer->ClearPropertyBlock();
    const engine::Bitmap spilling = Picture();
    straddling->SetEffectActive(false);
    const engine::Bitmap without = Picture();

    // Below the edge the clipped glow leaves the panel as it is without any glow; unclipped, it spills there.
    const int below = Differing(clipped, without, left, right, edge + 2, edge + 40);
    const int spilt = Differing(spilling, without, left, right, edge + 2, edge + 40);
    EXPECT_EQ(below, 0);
    EXPECT_GT(spilt, 100) << "the glow reaches past the edge, so the cut is what keeps it in";
    // Above the edge the glow shows in both.
    EXPECT_GT(Differing(clipped, without, left, right, edge - 60, edge - 2), 100);
}

}  // namespace
}  // namespace Tandu::Cards
