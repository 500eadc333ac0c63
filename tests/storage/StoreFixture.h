#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/PreferenceStore.h"
#include "storage/VltHelper.h"
#include "support/TempFolder.h"

namespace Kvt::testing {

/// A fresh preference store bound to the typed store, with the log lines that the test caused.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() {
        listener_ = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) logs.emplace_back(text);
        });
        // A test before this one may have left a cipher set, as the game's start does.
        VltHelper::Instance().DestroyCrypto();
        VltHelper::Instance().Bind(store.get());
    }
    ~StoreFixture() override {
        VltHelper::Instance().Bind(nullptr);
        VltHelper::Instance().DestroyCrypto();
        engine::RemoveLogListener(listener_);
    }

    /// Opens the store file again, as a new start of the game would.
    void Restart() {
        ASSERT_TRUE(store->Save());
        store = std::make_unique<engine::PreferenceStore>(file);
        VltHelper::Instance().Bind(store.get());
    }

    engine::testing::TempFolder folder;
    std::filesystem::path file = folder / "preferences.xml";
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>(file);
    std::vector<std::string> logs;

private:
    int listener_ = 0;
};

}  // namespace Kvt::testing
