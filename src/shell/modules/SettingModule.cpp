#include "shell/modules/SettingModule.h"

#include "engine/core/Broadcast.h"
#include "framework/events/MessageName.h"
#include "storage/StoredClasses.h"
#include "storage/Vlt.h"

namespace Tandu::Game {

namespace {
[[maybe_unused]] const bool kStored = (Kvt::StoredClasses::Register<SettingData>("SettingData"), true);
}  // namespace

SettingData& SettingData::DefaultSettingData() {
    static SettingData defaults;
    return defaults;
}

SettingData& SettingData::Load() {
    // Nothing stored: the module works on the shared default itself, so the first flip changes it.
    if (!Kvt::Vlt::HasKey(SaveKey)) return DefaultSettingData();
    static SettingData loaded;
    // An entry that is damaged or of another type reads as the default values.
    loaded = Kvt::Vlt::GetObject<SettingData>(SaveKey, DefaultSettingData());
    return loaded;
}

void SettingModule::Init() {
    GameModuleBase::Init();
    m_settingData = &SettingData::Load();
}

void SettingModule::RefreshSoundState() {
    m_settingData->isSoundOn = !m_settingData->isSoundOn;
    engine::Broadcast::Send(m_settingData->isSoundOn ? MessageName::MN_OpenSound : MessageName::MN_CloseSound);
    SaveSettingData();
}

void SettingModule::RefreshMusicState() {
    m_settingData->isMusicOn = !m_settingData->isMusicOn;
    engine::Broadcast::Send(m_settingData->isMusicOn ? MessageName::MN_OpenMusic : MessageName::MN_CloseMusic);
    SaveSettingData();
}

void SettingModule::SaveSettingData() {
    Kvt::Vlt::SetObject(SettingData::SaveKey, *m_settingData, false);
}

}  // namespace Tandu::Game
