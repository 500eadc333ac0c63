/*
 * Copies the typed store's entries between the preference file and JSON snapshot files in one
 * folder. CreateSavingFile flushes the store, picks the entries out of the preference XML and
 * writes them through Serialise; LoadSavingFromFile reads a file through Parse, clears the store,
 * sets the entries and ends the game. Both work on the store that VltHelper has bound at that
 * moment and return false when there is none. Each entry's kind text must agree with the type its
 * value holds.
 */
#include "storage/KeepsySavingUtil.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/device/PreferenceStore.h"
#include "engine/fields/Json.h"
#include "engine/scene/World.h"
#include "storage/VltHelper.h"

namespace Kvt {
namespace {

constexpr const char* kFolder = "Saving";
constexpr const char* kExtension = ".json";

engine::PreferenceStore* Store() {
    return VltHelper::Instance().Store();
}

// A mark counts wherever it occurs in the key, not just at its start.
bool HasSavingPrefix(const std::string& key) {
    return std::any_of(KeepsySavingUtil::SavingKeyPrefix.begin(), KeepsySavingUtil::SavingKeyPrefix.end(),
                       [&key](const std::string& prefix) { return key.find(prefix) != std::string::npos; });
}

// The whole text must be one number that fits an int: "12" passes, while "", "12x" and
// "2147483648" give none.
std::optional<int> ParseInt(const char* text) {
    const std::string_view view(text);
    int value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size() || view.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const char* text) {
    const std::string_view view(text);
    float value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size() || view.empty()) return std::nullopt;
    return value;
}

/// The typed-store entries of the preference file, in file order.
std::vector<SavingData> ReadEntries(const std::filesystem::path& file) {
    pugi::xml_document document;
    std::vector<SavingData> entries;
    // A preference file that cannot be loaded as XML counts as one without entries.
    if (!document.load_file(file.c_str())) return entries;
    for (pugi::xml_node element : document.child("map").children()) {
        const std::string key = element.attribute("name").as_string();
        if (!HasSavingPrefix(key)) continue;
        const std::string kind = element.name();
        if (kind == "int") {
            // An entry whose number does not parse is left out, and the rest are still read.
            if (auto value = ParseInt(element.attribute("value").as_string())) entries.push_back({kind, *value, key});
        } else if (kind == "float") {
            if (auto value = ParseFloat(element.attribute("value").as_string())) entries.push_back({kind, *value, key});
        } else if (kind == "string") {
            // Texts are kept as the element's content, numbers in its `value` attribute.
            entries.push_back({kind, std::string(element.text().as_string()), key});
        }
    }
    return entries;
}

engine::Json ValueJson(const SavingData& entry) {
    if (const int* whole = std::get_if<int>(&entry.value)) return engine::Json(static_cast<double>(*whole));
    if (const float* decimal = std::get_if<float>(&entry.value)) return engine::Json(static_cast<double>(*decimal));
    return engine::Json(std::get<std::string>(entry.value));
}

}  // namespace

std::filesystem::path KeepsySavingUtil::SAVING_DIR() {
    engine::PreferenceStore* store = Store();
    // With no store bound, the folder is relative to the working directory.
    return store ? store->File().parent_path() / kFolder : std::filesystem::path(kFolder);
}

bool KeepsySavingUtil::IsPlainName(const std::string& fileName) {
    // A snapshot name only ever names a file inside the snapshot folder.
    return !fileName.empty() && fileName != "." && fileName.find("..") == std::string::npos &&
           fileName.find_first_of("/\\") == std::string::npos && fileName.find('\0') == std::string::npos;
}

std::string KeepsySavingUtil::Serialise(const SavingTemplate& snapshot) {
    std::vector<engine::Json> items;
    for (const SavingData& entry : snapshot.data) {
        engine::Json value = ValueJson(entry);
        // Whole numbers are written from their decimal text instead of the double that ValueJson
        // made. std::get throws when the kind says "int" but the value holds something else.
        if (entry.valueType == "int") value = engine::Json::Number(std::to_string(std::get<int>(entry.value)));
        items.push_back(engine::Json::Object({{"valueType", engine::Json(entry.valueType)},
                                              {"value", std::move(value)},
                                              {"key", engine::Json(entry.key)}}));
    }
    return engine::Json::Object({{"name", engine::Json(snapshot.name)}, {"data", engine::Json::List(std::move(items))}})
        .Dump();
}

SavingTemplate KeepsySavingUtil::Parse(const std::string& text) {
    const engine::Json json = engine::Json::Parse(text);
    SavingTemplate snapshot;
    if (const engine::Json* name = json.Find("name")) snapshot.name = name->AsText();
    const engine::Json* data = json.Find("data");
    if (!data) return snapshot;
    for (const engine::Json& item : data->Items()) {
        // The value starts as the int 0 and is replaced once the kind is known.
        SavingData entry{item["valueType"].AsText(), 0, item["key"].AsText()};
        const engine::Json& value = item["value"];
        if (entry.valueType == "int") {
            const std::int64_t whole = value.AsInteger();
            // Checked before the cast, which would otherwise change the number without a sign of
            // it.
            if (whole < INT32_MIN || whole > INT32_MAX)
                throw engine::JsonError("an int entry out of range: " + entry.key);
            entry.value = static_cast<int>(whole);
        } else if (entry.valueType == "float") {
            entry.value = value.AsFloat();
        } else if (entry.valueType == "string") {
            if (!value.IsText()) throw engine::JsonError("a string entry that is no text: " + entry.key);
            entry.value = value.AsText();
        } else {
            continue;  // kinds the store does not keep are left out
        }
        snapshot.data.push_back(std::move(entry));
    }
    return snapshot;
}

bool KeepsySavingUtil::CreateSavingFile(const std::string& fileName) {
    engine::PreferenceStore* store = Store();
    if (!store || !IsPlainName(fileName)) return false;
    // ReadEntries reads the file, not the store in memory, so pending changes must be written out
    // first.
    store->Save();
    if (!std::filesystem::exists(store->File())) return false;
    SavingTemplate snapshot;
    snapshot.data = ReadEntries(store->File());
    std::string text;
    try {
        // The text is made before the output is opened, since opening empties an earlier snapshot
        // of the same name.
        text = Serialise(snapshot);
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(SAVING_DIR(), ignored);
    std::ofstream out(SAVING_DIR() / (fileName + kExtension), std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // If the folder could not be made, the stream failed to open and this gives false.
    return static_cast<bool>(out);
}

bool KeepsySavingUtil::LoadSavingFromFile(const std::string& fileName) {
    engine::PreferenceStore* store = Store();
    if (!store || !IsPlainName(fileName)) return false;
    // The name is taken with its extension, as GetAllSavingFilePath returns it, while
    // CreateSavingFile adds the extension itself.
    const std::filesystem::path path = SAVING_DIR() / fileName;
    if (!std::filesystem::is_regular_file(path)) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream lines;
    for (std::string line; std::getline(in, line);) lines << line << '\n';
    // The whole snapshot is read and checked before anything of the store is deleted.
    const SavingTemplate snapshot = Parse(lines.str());
    // This also removes preferences outside the typed store, which a snapshot does not hold.
    store->DeleteAll();
    for (const SavingData& entry : snapshot.data) {
        if (const int* whole = std::get_if<int>(&entry.value))
            store->SetInt(entry.key, *whole);
        else if (const float* decimal = std::get_if<float>(&entry.value))
            store->SetFloat(entry.key, *decimal);
        else
            store->SetString(entry.key, std::get<std::string>(entry.value));
    }
    // Saved before quitting, so that the entries are written out when the game ends.
    store->Save();
    // A set hook replaces the default quit. With neither a hook nor a world, the import still
    // counts as done.
    if (quitApplication)
        quitApplication();
    else if (engine::World::Exists())
        engine::World::Current().Quit();
    return true;
}

std::optional<std::vector<std::string>> KeepsySavingUtil::GetAllSavingFilePath() {
    const std::filesystem::path folder = SAVING_DIR();
    // No folder gives none; a folder without snapshots gives an empty list.
    if (!std::filesystem::is_directory(folder)) {
        engine::LogError("不存在路径：{}", folder.string());
        return std::nullopt;
    }
    std::vector<std::string> names;
    // Names come in the order of the file system, unsorted, and subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == kExtension) names.push_back(entry.path().filename());
    return names;
}

}  // namespace Kvt
