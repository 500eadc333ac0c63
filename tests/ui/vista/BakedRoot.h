#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "ui/vista/BakedContent.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

/// The real window root over the baked content, at 720 x 1280 unless the test names another screen, for the tests of
/// panel templates. A test that counts a fault fails.
class BakedRoot : public testing::Test {
protected:
    explicit BakedRoot(glm::vec2 screen = {720, 1280}) : screen_(screen) {}
    void SetUp() override {
        engine::ResetFaults();
        baked_ = std::make_unique<BakedContent>(world, ui, screen_);
    }
    void TearDown() override {
        baked_.reset();
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    /// The view of the newest window of `key`; null while none is open.
    template <class Panel>
    static Panel* ViewOf(const char* key) {
        UIWindow* window = QvVista::GetPanelUIWindow(key);
        return window ? dynamic_cast<Panel*>(window->viewBehaviour()) : nullptr;
    }

    engine::World world;
    engine::UiSystem ui{world};
    std::unique_ptr<BakedContent> baked_;
    glm::vec2 screen_;
};

}  // namespace Qv::RDCenter::Vista
