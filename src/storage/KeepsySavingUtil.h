#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Kvt {

/// One exported preference: its kind ("int", "float" or "string"), its value and its key as the store keeps it.
struct SavingData {
    std::string valueType;
    std::variant<int, float, std::string> value;
    std::string key;
};

/// One snapshot of the typed store's entries.
struct SavingTemplate {
    std::string name = "saving";
    std::vector<SavingData> data;
};

/// A developer tool: saves the typed store's entries into a named snapshot file under the data folder, lists the
/// snapshots, and puts one back, which replaces the whole preference store and quits the game.
class KeepsySavingUtil {
public:
    /// Keys that hold typed-store entries, in plain and percent-encoded form.
    static inline const std::vector<std::string> SavingKeyPrefix{"Vlt|", "Vlt%7C"};

    /// The snapshot folder: "Saving" beside the preference file of the bound store.
    static std::filesystem::path SAVING_DIR();

    /// Writes the snapshot `fileName`.json; false when there is no preference file or the name is no plain name.
    static bool CreateSavingFile(const std::string& fileName);
    /// Replaces the preference store with the snapshot `fileName` (with its extension) and quits. False, with
    /// nothing deleted, when the file is missing, the name is no plain name or any entry is damaged.
    static bool LoadSavingFromFile(const std::string& fileName);
    /// The snapshot file names; none when the folder does not exist.
    static std::optional<std::vector<std::string>> GetAllSavingFilePath();

    /// Reads a snapshot's text; throws on text that is no snapshot.
    static SavingTemplate Parse(const std::string& text);
    static std::string Serialise(const SavingTemplate& snapshot);

    /// How the import ends the game; the default quits the current world.
    static inline std::function<void()> quitApplication;

private:
    static bool IsPlainName(const std::string& fileName);
};

}  // namespace Kvt
