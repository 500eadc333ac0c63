/*
 * Keeps typed preferences in memory, filled from an XML file on construction and written back as a
 * whole on saving. Setters and deletions change only memory until then. Loading is all or nothing:
 * the first malformed entry discards everything read so far and moves the file aside, so the store
 * starts empty. Reading and writing share the element and attribute names below, so changing one
 * makes existing files unreadable.
 */
#include "engine/device/PreferenceStore.h"

#include <charconv>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/device/AtomicFile.h"

namespace engine {
namespace {

constexpr const char* kRoot = "map";
constexpr const char* kIntElement = "int";
constexpr const char* kFloatElement = "float";
constexpr const char* kStringElement = "string";
constexpr const char* kKeyAttribute = "name";
constexpr const char* kValueAttribute = "value";
constexpr const char* kSetAsideSuffix = ".damaged";
// Enough names for every damaged file a device will ever see; past that the newest damage overwrites nothing and
// is only logged.
constexpr int kMaxSetAsideNames = 1000;

// Line ends are ours and kept as written; a text of only spaces must come back as spaces, not as empty text.
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

// Succeeds only if the number uses up the whole text. "12" gives 12, while "12abc" stops at the
// "a" and gives nothing, as do empty text and values out of range such as 3000000000 for an int.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The shortest digits that read back as the same float.
std::string FloatText(float value) {
    // Room to spare: even a long float such as -1.1754944e-38 needs only 14 characters.
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, error == std::errc() ? end : digits);
}

struct XmlText : pugi::xml_writer {
    std::string text;
    // Appends, since pugixml may hand over the document in several pieces.
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    std::error_code error;
    // A file that does not exist is a normal empty store, not damage, so nothing is logged.
    if (!std::filesystem::exists(file_, error)) return;
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(file_.c_str(), kParseFlags);
    if (!parsed) return SetAside(fmt::format("not XML ({} at byte {})", parsed.description(), parsed.offset));
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != kRoot) return SetAside(fmt::format("root is <{}>", root.name()));
    for (pugi::xml_node element : root.children()) {
        // With these parse flags a map holding nothing but a line break has that whitespace as a
        // text node, which must not be taken for an unknown element.
        if (element.type() != pugi::node_element) continue;
        std::string_view kind = element.name();
        pugi::xml_attribute key = element.attribute(kKeyAttribute);
        if (!key) return SetAside(fmt::format("<{}> without a key", kind));
        // With a repeated key there is no telling which value is right, so the whole file counts
        // as damaged.
        if (values_.contains(key.value())) return SetAside(fmt::format("key \"{}\" twice", key.value()));
        // A missing value attribute reads as empty text, which then fails to parse for int and
        // float. String elements keep their value as content instead.
        std::string_view valueText = element.attribute(kValueAttribute).value();
        if (kind == kIntElement) {
            auto value = ParseWhole<int>(valueText);
            if (!value) return SetAside(fmt::format("int \"{}\" is \"{}\"", key.value(), valueText));
            values_.emplace(key.value(), *value);
        } else if (kind == kFloatElement) {
            auto value = ParseWhole<float>(valueText);
            if (!value) return SetAside(fmt::format("float \"{}\" is \"{}\"", key.value(), valueText));
            values_.emplace(key.value(), *value);
        } else if (kind == kStringElement) {
            // An element without content gives an empty string, which is a valid value.
            values_.emplace(key.value(), std::string(element.text().get()));
        } else {
            return SetAside(fmt::format("unknown element <{}>", kind));
        }
    }
}

// The damaged file may still hold what a player earned, so it is kept under a new name and never overwritten.
void PreferenceStore::SetAside(std::string_view reason) {
    // Drops the entries read before the damage was found, so no half-loaded set remains.
    values_.clear();
    for (int attempt = 0; attempt < kMaxSetAsideNames; ++attempt) {
        std::filesystem::path target = file_;
        // For "prefs.xml" the names tried are "prefs.xml.damaged", then "prefs.xml.damaged-1" up
        // to "prefs.xml.damaged-999".
        target += attempt == 0 ? std::string(kSetAsideSuffix) : fmt::format("{}-{}", kSetAsideSuffix, attempt);
        std::error_code error;
        // A name whose check fails is passed over like a taken one, because a rename can replace
        // an existing file.
        if (std::filesystem::exists(target, error) || error) continue;
        std::filesystem::rename(file_, target, error);
        // A failed rename ends the search and leaves setAside_ untouched; the log line after the
        // loop covers this and the case of no free name.
        if (error) break;
        setAside_ = target;
        LogError("preferences {} are damaged: {}; kept as {}, starting empty", file_.string(), reason, target.string());
        return;
    }
    LogError("preferences {} are damaged: {}; could not set the file aside, starting empty", file_.string(), reason);
}

bool PreferenceStore::Has(std::string_view key) const {
    return values_.find(std::string(key)) != values_.end();
}

std::optional<PreferenceType> PreferenceStore::TypeOf(std::string_view key) const {
    auto found = values_.find(std::string(key));
    if (found == values_.end()) return std::nullopt;
    // The cast relies on PreferenceType listing its values in the same order as the alternatives
    // of Value; reorder both together.
    return static_cast<PreferenceType>(found->second.index());
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto found = values_.find(std::string(key));
    // The stored type must match exactly. An entry saved as the float 3 gives the fallback here,
    // without conversion; the float and string getters work the same way.
    const int* value = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto found = values_.find(std::string(key));
    const float* value = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string fallback) const {
    auto found = values_.find(std::string(key));
    const std::string* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : fallback;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void PreferenceStore::Set(std::string_view key, Value value) {
    auto found = values_.find(std::string(key));
    if (found != values_.end()) {
        // The new value may be of another type: setting a string over an int makes the entry a
        // string, and GetInt then returns its fallback.
        found.value() = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    values_.erase(std::string(key));
}
void PreferenceStore::DeleteAll() {
    values_.clear();
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The keys are copied, so a caller can delete entries while going through the result.
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool PreferenceStore::Save() const {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    declaration.append_attribute("standalone") = "yes";
    pugi::xml_node root = document.append_child(kRoot);
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            pugi::xml_node element = root.append_child(kIntElement);
            element.append_attribute(kKeyAttribute) = key.c_str();
            element.append_attribute(kValueAttribute) = std::to_string(*number).c_str();
        } else if (const float* decimal = std::get_if<float>(&value)) {
            pugi::xml_node element = root.append_child(kFloatElement);
            element.append_attribute(kKeyAttribute) = key.c_str();
            // Written through FloatText so that ParseWhole reads back the identical float; 0.1f is
            // stored as "0.1".
            element.append_attribute(kValueAttribute) = FloatText(*decimal).c_str();
        } else {
            pugi::xml_node element = root.append_child(kStringElement);
            element.append_attribute(kKeyAttribute) = key.c_str();
            // The branch takes whatever is neither int nor float as a string; std::get would throw
            // for a further type added to Value. The text goes in as content, and pugixml adds no
            // indentation around it, so spaces survive the round trip.
            element.append_child(pugi::node_pcdata).set_value(std::get<std::string>(value).c_str());
        }
    }
    XmlText xml;
    document.save(xml, "    ", pugi::format_default, pugi::encoding_utf8);
    // The document is first built in memory, so the file is touched only once the full text
    // exists. An empty result means success, otherwise it holds the reason. The values stay in
    // memory after a failure, so saving can be tried again.
    std::string failure = WriteFileAtomically(file_, xml.text);
    if (failure.empty()) return true;
    LogError("preferences not saved: {}", failure);
    return false;
}

}  // namespace engine
