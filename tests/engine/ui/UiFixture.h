#pragma once

#include <gtest/gtest.h>

#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

/// A world with an interface system and one overlay canvas of 720 by 1280 units on a screen of the same size.
class UiTest : public testing::Test {
protected:
    void SetUp() override {
        ResetFaults();
        ui.SetScreenSize({720, 1280});
        canvasNode = Node::Create("canvas");
        canvas = &canvasNode->Add<UiCanvas>();
        canvas->referenceResolution = {720, 1280};
    }
    void TearDown() override { EXPECT_EQ(FaultCount(), 0); }

    /// A node whose rectangle is `size` with its centre at `centre`, in screen pixels of the unscaled canvas.
    Handle<Node> Panel(const std::string& name, glm::vec2 centre, glm::vec2 size, Handle<Node> parent = {}) {
        Handle<Node> node = Node::Create(name, parent ? parent : canvasNode);
        auto& rect = node->Add<UiRect>();
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.anchoredPosition = {centre.x, -centre.y};
        rect.sizeDelta = size;
        return node;
    }
    /// A panel with a plain image on it.
    Handle<Node> Solid(const std::string& name, glm::vec2 centre, glm::vec2 size, Handle<Node> parent = {}) {
        Handle<Node> node = Panel(name, centre, size, parent);
        node->Add<Image>();
        return node;
    }
    void Frame() { world.RunFrame(); }

    World world;
    UiSystem ui{world};
    Handle<Node> canvasNode;
    UiCanvas* canvas = nullptr;
};

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace engine
