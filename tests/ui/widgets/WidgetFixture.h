#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

/// A world with an interface on a 750 by 1334 screen, for the game's widgets.
class WidgetTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ResetFaults();
        ui.SetScreenSize({750, 1334});
        canvasNode = engine::Node::Create("canvas");
        canvasNode->Add<engine::UiCanvas>().referenceResolution = {750, 1334};
    }
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }

    /// A node with a rectangle under the canvas or `parent`.
    engine::Handle<engine::Node> Element(const std::string& name, engine::Handle<engine::Node> parent = {}) {
        engine::Handle<engine::Node> node = engine::Node::Create(name, parent ? parent : canvasNode);
        node->Add<engine::UiRect>();
        return node;
    }

    engine::World world;
    engine::UiSystem ui{world};
    engine::Handle<engine::Node> canvasNode;
};
