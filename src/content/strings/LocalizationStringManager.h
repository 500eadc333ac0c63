#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/strings/SystemLanguage.h"
#include "framework/base/StageSingleton.h"

namespace engine {
class StringTable;
}

/// Where the player's language choice is kept between runs.
class ILanguageChoiceStore {
public:
    virtual ~ILanguageChoiceStore() = default;
    virtual std::optional<int> LoadChoice() const = 0;
    virtual void SaveChoice(int language) = 0;
};

/// The choice kept in the typed preference store under "LocalizationLanguage", unencrypted.
class StoredLanguageChoice : public ILanguageChoiceStore {
public:
    static constexpr std::string_view kKey = "LocalizationLanguage";
    std::optional<int> LoadChoice() const override;
    void SaveChoice(int language) override;
};

/// Gives every screen its texts in the player's language: loads the string table, applies the saved or device
/// language, answers lookups by key and switches language on request.
class LocalizationStringManager : public Qv::RDCenter::StageSingleton<LocalizationStringManager> {
public:
    using LanguageEntry = std::pair<SystemLanguage, std::string>;

    LocalizationStringManager();

    /// The string table, null until the first load succeeds.
    engine::StringTable* CurStringTable = nullptr;
    /// The eight languages offered, in the order the settings panel steps through them.
    std::vector<LanguageEntry> languageList;
    SystemLanguage curSystemLanguage = SystemLanguage::Unknown;

    /// Where the choice is saved, and the device's language; both may be replaced before Startup.
    ILanguageChoiceStore* choiceStore = &storedChoice_;
    std::function<SystemLanguage()> deviceLanguage;

    /// Loads the table on a later frame and applies the saved choice; may be called again.
    void Startup() override;
    void SetLanguage(SystemLanguage language);
    /// The index of the current language in the list and the list; none before the first SetLanguage.
    std::optional<std::pair<int, const std::vector<LanguageEntry>*>> GetLanguageList() const;
    /// The text for a key in the current language; the empty text, with an error line, when there is none.
    std::string GetLanguageByKey(const std::string& key) const;

private:
    void LoadTable();
    StoredLanguageChoice storedChoice_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
