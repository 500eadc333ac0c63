#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <tsl/ordered_map.h>

namespace engine {

/// The type of one stored preference.
enum class PreferenceType { Int, Float, String };

/// The engine's key-value store of whole numbers, decimals and texts, kept in one XML file in insertion order.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    /// Loads `file` when it exists. A damaged file is set aside next to it and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    bool Has(std::string_view key) const;
    std::optional<PreferenceType> TypeOf(std::string_view key) const;
    /// The stored value, or `fallback` when the key is absent or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    /// Setting an existing key replaces its value (and type) in place, keeping its position.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file atomically. False, with an error logged, when it cannot be written; the old file stays.
    bool Save() const;

    /// The keys in insertion order.
    std::vector<std::string> Keys() const;
    std::size_t Size() const { return values_.size(); }
    const std::filesystem::path& File() const { return file_; }
    /// Where a damaged file was moved to when this store was loaded.
    const std::optional<std::filesystem::path>& SetAsideFile() const { return setAside_; }

private:
    void Load();
    void SetAside(std::string_view reason);
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    tsl::ordered_map<std::string, Value> values_;
    std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
