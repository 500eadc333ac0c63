/*
 * Keeps the chosen language as an index into a fixed table of culture names. Load works out a
 * default from the device's language and hands it to the store along with the key; SwitchLanguage
 * changes the index and saves it. Text lookup goes to the string manager and does not read this
 * index.
 */
#include "shell/i18n/I18Ctrl.h"

#include <array>
#include <string_view>

#include "content/strings/LocalizationStringManager.h"
#include "engine/device/Device.h"
#include "storage/StoredClasses.h"
#include "storage/Vlt.h"

namespace Tandu::Game {

namespace {
[[maybe_unused]] const bool kStored = (Kvt::StoredClasses::Register<I18CtrlData>("I18CtrlData"), true);
// The order is fixed by DefaultIndexFor and by the stored indices: Korean maps to 6, which must
// stay "ko-KR". Reordering would change the language of existing players.
constexpr std::array<std::string_view, I18Ctrl::kLanguageCount> kCultures = {"en",    "es-ES", "zh-TW", "ar",
                                                                             "pt-BR", "ja-JP", "ko-KR"};
}  // namespace

void I18Ctrl::Init() {
    Singleton::Init();
    Load();
}

int I18Ctrl::DefaultIndexFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Spanish:
            return 1;
        case SystemLanguage::ChineseTraditional:
            return 2;
        case SystemLanguage::Arabic:
            return 3;
        case SystemLanguage::Portuguese:
            return 4;
        case SystemLanguage::Japanese:
            return 5;
        case SystemLanguage::Korean:
            return 6;
        default:
            return 0;
    }
}

void I18Ctrl::Load() {
    const SystemLanguage device = deviceLanguage ? deviceLanguage() : SystemLanguageOfCode(engine::Device::Language());
    I18CtrlData defaults;
    defaults.SelectedLanguage = DefaultIndexFor(device);
    Data = Kvt::Vlt::GetObject<I18CtrlData>(Key, defaults);
}

void I18Ctrl::Save() {
    Kvt::Vlt::SetObject(Key, Data, false);
}

void I18Ctrl::SwitchLanguage(int index) {
    // Choosing the current language again writes nothing to the store.
    if (index == Data.SelectedLanguage) return;
    Data.SelectedLanguage = index;
    Save();
}

std::string I18Ctrl::GetNewLanguageCulture(int index) {
    // Checked before the cast, since a negative index would become a huge unsigned one. Index 3
    // gives "ar", 7 gives "en".
    if (index < 0 || index >= kLanguageCount) return std::string(kCultures[0]);
    return std::string(kCultures[static_cast<std::size_t>(index)]);
}

std::string I18Ctrl::GetString(const std::string& key) const {
    return LocalizationStringManager::Instance().GetLanguageByKey(key);
}

}  // namespace Tandu::Game
