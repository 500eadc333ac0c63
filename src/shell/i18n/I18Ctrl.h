#pragma once

#include <functional>
#include <string>

#include "content/strings/SystemLanguage.h"
#include "engine/fields/Fields.h"
#include "framework/base/Singleton.h"

namespace Tandu::Game {

/// The stored language choice.
struct I18CtrlData {
    int SelectedLanguage = 0;

    ENGINE_FIELDS(SelectedLanguage)
};

/// The player's language for the game's own language-dependent pictures and texts, kept in the typed store.
class I18Ctrl : public Qv::RDCenter::Singleton<I18Ctrl> {
public:
    static constexpr const char* Key = "I18Ctrl";
    static constexpr int kLanguageCount = 7;

    I18CtrlData Data;
    /// The device's language; the device's own unless a test puts another in.
    std::function<SystemLanguage()> deviceLanguage;

    void Init() override;
    void Dispose() override {}
    void Load();
    void Save();
    void SwitchLanguage(int index);
    int GetLanguage() const { return Data.SelectedLanguage; }
    /// The culture name of an index; "en" outside the table.
    static std::string GetNewLanguageCulture(int index);
    static int DefaultIndexFor(SystemLanguage language);
    std::string GetString(const std::string& key) const;
    void Clear() {}
};

}  // namespace Tandu::Game
