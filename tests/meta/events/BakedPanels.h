#pragma once

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/assets/StringTable.h"
#include "engine/core/ContentFolder.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/ViewAssetLoader.h"

namespace events::testing {

/// The real window root over the baked content and its English texts, for the tests of the event panels, on a
/// screen of `screen` pixels. The content folder is as it was once this goes.
class BakedPanels {
public:
    BakedPanels(engine::World& world, engine::UiSystem& ui, glm::vec2 screen = {720.0f, 1280.0f}) {
        using Qv::RDCenter::Vista::TemplateViewAssetLoader;
        const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
        previousFolder_ = engine::ContentFolder();
        engine::SetContentFolder(folder);
        content_ = std::make_unique<engine::TemplateLibrary>(folder);
        content_->Install(world.Scenes());
        TemplateViewAssetLoader::SetDefaultLibrary(content_.get());
        ui.SetScreenSize(screen);
        engine::StringTable::Get().Load(folder / "strings");
        engine::StringTable::Get().SetLanguage("en");
        loader_ = std::make_unique<TemplateViewAssetLoader>(*content_);
        content_->Instantiate("ui/UIRoot");
        Qv::RDCenter::Vista::UIRoot::Instance()->setLoadAssetAsyncAgent(loader_.get());
    }
    ~BakedPanels() {
        Qv::RDCenter::Vista::TemplateViewAssetLoader::SetDefaultLibrary(nullptr);
        engine::SetContentFolder(previousFolder_);
    }
    BakedPanels(const BakedPanels&) = delete;
    BakedPanels& operator=(const BakedPanels&) = delete;

private:
    std::unique_ptr<engine::TemplateLibrary> content_;
    std::unique_ptr<Qv::RDCenter::Vista::TemplateViewAssetLoader> loader_;
    std::filesystem::path previousFolder_;
};

}  // namespace events::testing
