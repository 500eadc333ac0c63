#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Qv::RDCenter::Vista {

/// The real window root over the baked content, at 720 x 1280 unless the test names another screen, for the tests of
/// panel templates. A test that counts a fault fails.
class BakedRoot : public testing::Test {
protected:
    explicit BakedRoot(glm::vec2 screen = {720, 1280}) : screen_(screen) {}
    void SetUp() override {
        engine::ResetFaults();
        const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
        previousFolder_ = engine::ContentFolder();
        engine::SetContentFolder(folder);
        content_ = std::make_unique<engine::TemplateLibrary>(folder);
        content_->Install(world.Scenes());
        TemplateViewAssetLoader::SetDefaultLibrary(content_.get());
        ui.SetScreenSize(screen_);
        loader_ = std::make_unique<TemplateViewAssetLoader>(*content_);
        content_->Instantiate("ui/UIRoot");
        UIRoot::Instance()->setLoadAssetAsyncAgent(loader_.get());
    }
    void TearDown() override {
        TemplateViewAssetLoader::SetDefaultLibrary(nullptr);
        engine::SetContentFolder(previousFolder_);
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
    std::unique_ptr<engine::TemplateLibrary> content_;
    std::unique_ptr<TemplateViewAssetLoader> loader_;
    std::filesystem::path previousFolder_;
    glm::vec2 screen_;
};

}  // namespace Qv::RDCenter::Vista
