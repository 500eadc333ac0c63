#pragma once

#include "engine/fields/Fields.h"
#include "shell/GameModuleBase.h"

namespace Tandu::Game {

/// The player's two sound switches, as stored.
struct SettingData {
    static constexpr const char* SaveKey = "SettingData";

    bool isSoundOn = true;
    bool isMusicOn = true;

    /// The stored record; the shared default record, both switches on, when nothing usable is stored.
    static SettingData& Load();
    static SettingData& DefaultSettingData();

    ENGINE_FIELDS(isSoundOn, isMusicOn)
};

/// Owns the sound and music switches, keeps them across runs and tells the sound service when one flips.
class SettingModule : public GameModuleBase {
public:
    bool IsSoundOn() const { return m_settingData->isSoundOn; }
    bool IsMusicOn() const { return m_settingData->isMusicOn; }
    void RefreshSoundState();
    void RefreshMusicState();
    void SaveSettingData();

    void Init() override;

private:
    SettingData* m_settingData = &SettingData::DefaultSettingData();
};

}  // namespace Tandu::Game
