#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class PreferenceStore;
}

namespace Kvt {

/// The preference store of a data folder, readied for the typed store: the cipher is set up before the first entry
/// is read, so that records such as the account and its tokens can be kept encrypted.
class LocalStore {
public:
    static constexpr const char* kFileName = "preferences.xml";

    /// Never throws: without a password the store still works, and encrypted writes fail with a log line.
    explicit LocalStore(const std::filesystem::path& dataFolder);
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    engine::PreferenceStore& Preferences() { return *preferences_; }

private:
    std::unique_ptr<engine::PreferenceStore> preferences_;
};

}  // namespace Kvt
