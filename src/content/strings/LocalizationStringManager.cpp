/*
 * Loads the string table, picks the language it answers in and looks texts up by key. `Startup`
 * posts `LoadTable` to the main thread; once the table has loaded, the saved choice, or else the
 * device's language, goes through `SetLanguage`. That method is the single place where the current
 * language, the table's language, the change broadcast and the saved choice are updated together.
 * `kOffered` links a language's number, display text and table code.
 */
#include "content/strings/LocalizationStringManager.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/assets/StringTable.h"
#include "engine/core/Broadcast.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/device/Device.h"
#include "framework/events/MessageName.h"
#include "storage/Vlt.h"

namespace {

/// A language the game offers: its number, its display text and the code of its texts in the string table.
struct Offered {
    SystemLanguage language;
    const char* display;
    const char* code;
};

// The constructor copies this order into `languageList`, so it also fixes the indices that
// `GetLanguageList` returns: Arabic is 0, English 3, Spanish 7.
constexpr std::array<Offered, 8> kOffered = {{
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::ChineseSimplified, "Chinese (Simplified) (zh-CN)", "zh-CN"},
    {SystemLanguage::ChineseTraditional, "Chinese (Traditional) (zh-hant)", "zh-hant"},
    {SystemLanguage::English, "English (en)", "en"},
    {SystemLanguage::Japanese, "Japanese (ja)", "ja"},
    {SystemLanguage::Korean, "Korean (ko)", "ko"},
    {SystemLanguage::Portuguese, "Portuguese (pt)", "pt"},
    {SystemLanguage::Spanish, "Spanish (es)", "es"},
}};

const Offered* OfferedOf(SystemLanguage language) {
    const auto found = std::ranges::find(kOffered, language, &Offered::language);
    return found == kOffered.end() ? nullptr : &*found;
}

constexpr std::string_view kStringFolder = "strings";

}  // namespace

// -1 is passed as the default, so it comes back when nothing is stored and must not be used as a
// language number. 0 (`Unknown`) is a real saved value and is returned as such.
std::optional<int> StoredLanguageChoice::LoadChoice() const {
    constexpr int kNothingSaved = -1;
    const int saved = Kvt::Vlt::GetObject<int>(kKey, kNothingSaved);
    if (saved == kNothingSaved) return std::nullopt;
    return saved;
}

void StoredLanguageChoice::SaveChoice(int language) {
    Kvt::Vlt::SetObject<int>(kKey, language);
}

// The comparison is exact, including case and region: "pt" gives Portuguese, while "pt-BR" matches
// no entry and gives English.
SystemLanguage SystemLanguageOfCode(const std::string& code) {
    const auto found = std::ranges::find_if(kOffered, [&](const Offered& offered) { return offered.code == code; });
    return found == kOffered.end() ? SystemLanguage::English : found->language;
}

LocalizationStringManager::LocalizationStringManager() {
    for (const Offered& offered : kOffered) languageList.emplace_back(offered.language, offered.display);
    deviceLanguage = [] { return SystemLanguageOfCode(engine::Device::Language()); };
}

// The posted call may run after the manager has been destroyed. It therefore holds only a weak
// pointer to `alive_`, which expires with the manager, and checks it before using `this`.
void LocalizationStringManager::Startup() {
    // The table is read on a later frame, as a request to the string database would complete.
    engine::PostToMainThread([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) LoadTable();
    });
}

void LocalizationStringManager::LoadTable() {
    const std::filesystem::path folder = engine::ContentPath(kStringFolder);
    engine::StringTable& table = engine::StringTable::Get();
    try {
        // Thrown inside the `try` so that a missing folder ends like a failed load: one error
        // line, no language applied, no broadcast, and `CurStringTable` left as it was.
        if (!std::filesystem::is_directory(folder)) throw std::runtime_error("no string folder at " + folder.string());
        table.Load(folder);
    } catch (const std::exception& error) {
        engine::LogError("加载多语言失败{}", error.what());
        return;
    }
    // Must come before `SetLanguage`, which passes the code on only when there is a table.
    CurStringTable = &table;
    const std::optional<int> saved = choiceStore ? choiceStore->LoadChoice() : std::nullopt;
    // The saved number is cast unchecked, because `SetLanguage` copes with numbers that are not
    // offered. On a first run this call also saves the device's language, so later runs find a
    // choice.
    SetLanguage(saved ? static_cast<SystemLanguage>(*saved) : deviceLanguage());
}

// For a saved 14 (French), which is not offered, `picked` is the English entry: the table gets
// "en" and `curSystemLanguage` becomes English, yet 14 is what goes back to the store.
void LocalizationStringManager::SetLanguage(SystemLanguage language) {
    const Offered* offered = OfferedOf(language);
    const Offered& picked = offered ? *offered : *OfferedOf(SystemLanguage::English);
    curSystemLanguage = picked.language;
    // The table switches before the broadcast, so a listener that fetches its texts again on the
    // message gets the new language.
    if (CurStringTable) CurStringTable->SetLanguage(picked.code);
    engine::Broadcast::Send(MessageName::MN_ChangeLanguage);
    // The given language is saved, not its English stand-in, so that the device's choice is kept.
    if (choiceStore) choiceStore->SaveChoice(static_cast<int>(language));
}

std::optional<std::pair<int, const std::vector<LocalizationStringManager::LanguageEntry>*>>
LocalizationStringManager::GetLanguageList() const {
    const auto found = std::ranges::find(languageList, curSystemLanguage, &LanguageEntry::first);
    if (found == languageList.end()) return std::nullopt;
    return std::make_pair(static_cast<int>(found - languageList.begin()), &languageList);
}

std::string LocalizationStringManager::GetLanguageByKey(const std::string& key) const {
    std::optional<std::string> text = CurStringTable ? CurStringTable->Find(key) : std::nullopt;
    if (!text) {
        engine::LogError("找不到key{}", key);
        return {};
    }
    return *text;
}
