#include "meta/menu/MenuUse.h"

#include "content/audio/AudioManager.h"
#include "engine/assets/StringTable.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace menu {

using Qv::RDCenter::Vista::QvVista;

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::BTN);
}

void CloseRewardShow() {
    const std::string key(UIPanelName::VictoryShowPanel);
    if (QvVista::GetPanelUIWindow(key)) QvVista::ClosePanelUIWindow(key);
}

std::string Localised(const std::string& key) {
    // The texts that labels with a key show, so that typed-in and keyed labels change language together.
    return engine::StringTable::Get().Text(key);
}

void ToastKey(const std::string& key) {
    SimpleTip::ShowTip(Localised(key), 3.0f);
}

}  // namespace menu
