#pragma once

#include <filesystem>
#include <string>

namespace Kvt {

/// The password of the typed store's cipher: the setting TANDU_STORE_PASSWORD when it is set, otherwise one made
/// at the first start and kept in a file of the data folder that only the user may read.
class StorePassword {
public:
    static constexpr const char* kSetting = "TANDU_STORE_PASSWORD";
    static constexpr const char* kFileName = "store-password";

    /// Throws std::runtime_error saying why when the kept password can be neither read nor made.
    static std::string Resolve(const std::filesystem::path& dataFolder);
};

}  // namespace Kvt
