#pragma once

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/assets/StringTable.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "support/BakedContentFolder.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Qv::RDCenter::Vista {

/// The real window root over the content baked next to the test program, on a screen of `screen` pixels, with the
/// panels loaded from their templates. With `english` the texts are the English ones, before the root is made. The
/// content folder is as it was once this goes.
class BakedContent {
public:
    BakedContent(engine::World& world, engine::UiSystem& ui, glm::vec2 screen = {720, 1280}, bool english = false) {
        const std::filesystem::path folder = engine::testing::BakedContentFolder();
        library_ = std::make_unique<engine::TemplateLibrary>(folder);
        library_->Install(world.Scenes());
        TemplateViewAssetLoader::SetDefaultLibrary(library_.get());
        ui.SetScreenSize(screen);
        if (english) {
            engine::StringTable::Get().Load(folder / "strings");
            engine::StringTable::Get().SetLanguage("en");
        }
        loader_ = std::make_unique<TemplateViewAssetLoader>(*library_);
        library_->Instantiate("ui/UIRoot");
        UIRoot::Instance()->setLoadAssetAsyncAgent(loader_.get());
    }
    ~BakedContent() { TemplateViewAssetLoader::SetDefaultLibrary(nullptr); }
    BakedContent(const BakedContent&) = delete;
    BakedContent& operator=(const BakedContent&) = delete;

    engine::TemplateLibrary& Library() { return *library_; }

private:
    engine::testing::UseBakedContent content_;
    std::unique_ptr<engine::TemplateLibrary> library_;
    std::unique_ptr<TemplateViewAssetLoader> loader_;
};

}  // namespace Qv::RDCenter::Vista
