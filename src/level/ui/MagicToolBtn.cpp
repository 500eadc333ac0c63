/*
 * Draws the tool buttons, plays their use animations and keeps the level-local tool stock. A
 * button's owner sets curNum and has the count, icon and lock redrawn from it; the goose bar and
 * the main line take different paths through that. The wand and rocket objects hand their effect
 * to the scene or the HUD at set moments of their animation. Changes in castleTempItem raise the
 * HUD's tool-count event, through which listening buttons redraw.
 */
#include "level/ui/MagicToolBtn.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "level/core/PupeManager.h"
#include "level/play/SceneManger.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/UIManager.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "ui/widgets/TrellisGraphicPlay.h"

namespace Tandu::Game {

ENGINE_COMPONENT(MagicToolBtn)
ENGINE_COMPONENT(MagicBarBtn)
ENGINE_COMPONENT(RocketShootBtn)
ENGINE_COMPONENT(castleTempItem)

namespace {

// Indices into tmpMaterial. Its order is the reverse of countBgName, where entry 0 is the badge
// with stock.
constexpr std::size_t kPlusOutline = 0;
constexpr std::size_t kCountOutline = 1;

// Without a PupeManager the level counts as main-line.
bool GooseLevel() {
    return PupeManager::instance && PupeManager::instance->LoadTp == PupeManager::kGoose;
}

/// The guide position and unlock row of each main-line tool.
struct ToolLock {
    int tool;
    GuidePositionEnum position;
    SystemFunction function;
};
// Matched against LevelItemId. The goose tools 22 to 24 have no row, so LockOf returns null for
// them.
constexpr ToolLock kLocks[] = {{6, GuidePositionEnum::SuperRocket, SystemFunction::SuperRocket},
                               {7, GuidePositionEnum::Spring, SystemFunction::Spring},
                               {8, GuidePositionEnum::Fan, SystemFunction::Fan},
                               {9, GuidePositionEnum::MagicWand, SystemFunction::MagicStick}};

const ToolLock* LockOf(int tool) {
    for (const ToolLock& lock : kLocks)
        if (lock.tool == tool) return &lock;
    return nullptr;
}

}  // namespace

void MagicToolBtn::Start() {
    // A template that leaves lockTmp unset gets a text from under the lock cover, so that
    // SetUnlockInfo has a label for the unlock level.
    if (!lockTmp && lockObj)
        if (auto* label = lockObj->FindInChildren<engine::Text>(true)) lockTmp = engine::Handle<engine::Text>(label);
}

// The lock is not stored apart from the cover: the answer is whatever SetUnlockInfo last showed,
// and a button without a cover is never locked.
bool MagicToolBtn::Locked() const {
    return lockObj && lockObj->ActiveSelf();
}

void MagicToolBtn::FlashNumUI() {
    levelui::SetText(toolCountTmp, std::to_string(curNum));
}

// An index past the end of tmpMaterial leaves the outline as it is.
void MagicToolBtn::CountOutline(std::size_t which) {
    if (engine::Text* count = toolCountTmp.Get(); count && which < tmpMaterial.size())
        count->outlineColour = tmpMaterial[which];
}

// Picks the look from curNum, and shows the icon again after OnShoot has hidden it. With stock it
// changes only badge and outline, so the digits must come from FlashNumUI; without stock it writes
// "+" over them.
void MagicToolBtn::ShowIconOnNum() {
    levelui::SetActive(iconObj, true);
    const std::string withStock = countBgName.size() > 0 ? countBgName[0] : std::string();
    const std::string without = countBgName.size() > 1 ? countBgName[1] : std::string();
    engine::Image* icon = iconObj.Get();
    if (!GooseLevel()) {
        if (curNum > 0) {
            levelui::SetSprite(countBg, withStock, false);
            if (icon) icon->grey = false;
            CountOutline(kCountOutline);
        } else {
            if (icon) icon->grey = true;
            levelui::SetSprite(countBg, without, false);
            levelui::SetText(toolCountTmp, "+");
            CountOutline(kPlusOutline);
        }
        return;
    }
    // SetUnlockInfo skips goose levels, so badge and count are made visible here.
    levelui::SetActive(countBg, true);
    levelui::SetActive(toolCountTmp, true);
    if (icon) icon->grey = false;
    if (curNum <= 0) {
        levelui::SetSprite(countBg, without, false);
        levelui::SetText(toolCountTmp, "+");
        // The goose bar's "+" sits on the same green badge as the main line's.
        CountOutline(kPlusOutline);
    } else {
        levelui::SetSprite(countBg, withStock, false);
        CountOutline(kCountOutline);
    }
    GooseLevelModule* goose = levelui::Module<GooseLevelModule>();
    SceneModule* scenes = levelui::Module<SceneModule>();
    // Comes last because it overrides the stock look: when the state holds, the icon is grey and
    // the badge hidden even with curNum above 0.
    if (goose && scenes && goose->checkBottomItemState(static_cast<int>(scenes->GetGooseLevelModel()), LevelItemId)) {
        if (icon) icon->grey = true;
        levelui::SetActive(countBg, false);
        levelui::SetActive(toolCountTmp, false);
    }
}

// ShowIconOnNum clears the grey by stock alone, so on the main line this has to run after it for a
// locked tool to stay grey.
void MagicToolBtn::SetUnlockInfo() {
    if (GooseLevel()) return;
    const ToolLock* lock = LockOf(LevelItemId);
    LevelModule* levels = levelui::Module<LevelModule>();
    // A tool without a row in kLocks, or a missing LevelModule, counts as locked.
    const bool unlocked = lock && levels && levels->GetGuidePositionData(lock->position);
    engine::Image* icon = iconObj.Get();
    if (unlocked) {
        levelui::SetActive(lockObj, false);
        levelui::SetActive(countBg, true);
        levelui::SetActive(toolCountTmp, true);
        // With no stock the icon keeps the grey that ShowIconOnNum gave it.
        if (icon && curNum > 0) icon->grey = false;
        return;
    }
    int unlockLevel = 0;
    if (lock)
        if (SystemUnlockModule* unlocks = levelui::Module<SystemUnlockModule>())
            if (auto row = unlocks->GetSystemUnlockJsonData(lock->function)) unlockLevel = row->UnlockValue;
    levelui::SetActive(lockObj, true);
    levelui::SetText(lockTmp, levelui::LocalisedWith("Main_StartBtn", std::to_string(unlockLevel)));
    if (icon) icon->grey = true;
    levelui::SetActive(countBg, false);
    levelui::SetActive(toolCountTmp, false);
}

// Plays the animation only; curNum is checked but not lowered here, so the caller keeps the stock.
void MagicToolBtn::OnShoot() {
    if (curNum <= 0 || !trellisGraphicPlay) return;
    engine::Handle<engine::Node> target = trellisGraphicPlay;
    // A clone under the button's parent leaves the original as a template, so each use gets its
    // own object; otherwise the same node is played again.
    if (buildTrellisMd) target = engine::Clone(*trellisGraphicPlay, GetNode().ParentHandle());
    target->SetActive(true);
    auto* play = target->Find<TrellisGraphicPlay>();
    // Checked before the icon is hidden, since no end callback would come to show it again.
    if (!play) return;
    engine::Handle<MagicToolBtn> self(this);
    if (trellisIsUI) {
        levelui::SetActive(iconObj, false);
        // Set before Play so that the end cannot be missed. The handle, unlike a raw pointer, lets
        // the callback notice that the button is gone.
        play->onPlayDone = [self] {
            if (self) self->ShowIconOnNum();
        };
    } else {
        ShowIconOnNum();
    }
    switch (trellisGPlayTP) {
        case 1:
            play->Play(target->Position());
            break;
        case 2:
            play->Play(trellisGPlayEndState);
            break;
        case 3:
            play->Play(trellisGPlayEndState, trellisGPlayRatio);
            break;
        default:
            break;
    }
}

void MagicBarBtn::OnHalf() {
    levelui::PlaySound(AudioEnum::WAND);
    if (SceneManger::instance) SceneManger::instance->MagicBarAct();
}

void MagicBarBtn::OnEnd() {
    engine::Destroy(engine::Handle<engine::Object>(&GetNode()));
}

void MagicBarBtn::PlayAudio() {
    engine::LogInfo("MagicBar Wand");
}

// Needs the TrellisGraphicPlay on its own node. It only hooks the end; RocketShotOpener::Open is
// one place that starts the play.
void RocketShootBtn::Start() {
    auto* play = GetNode().Find<TrellisGraphicPlay>();
    if (!play) return;
    const engine::Handle<RocketShootBtn> self(this);
    play->onPlayDone = [self] {
        if (self) self->OnEnd();
    };
}

void RocketShootBtn::OnEnd() {
    UIManager* hud = UIManager::Get();
    if (!hud || !posTransf) return;
    // Only x and y of the marker are used; the HUD turns them into the world point the rocket
    // starts from.
    hud->SpecRockAct(hud->GetUIPosInWorldPpTop(glm::vec2(posTransf->Position()), 5));
}

void castleTempItem::OnCreate() {
    // The component created last is the one that Inst names.
    Inst = engine::Handle<castleTempItem>(this);
}

void castleTempItem::addTempItem(int itemId, int count) {
    ItemModule* items = levelui::Module<ItemModule>();
    if (!items || !items->GetItemJson(itemId)) {
        engine::LogWarning("该物品不存在");
        return;
    }
    // A first entry starts from 0. The event follows the change because listeners such as
    // RocketToolBtn read the stock back while it is raised.
    itemTempCount[itemId] += count;
    if (UIManager* hud = UIManager::Get()) hud->flashMagicToolNumAct.Raise();
}

bool castleTempItem::useTempItem(int itemId, int count) {
    const auto found = itemTempCount.find(itemId);
    // All or nothing: asking for 3 with 2 in stock returns false, keeps the 2 and raises no event.
    if (found == itemTempCount.end() || found->second < count) return false;
    found->second -= count;
    if (UIManager* hud = UIManager::Get()) hud->flashMagicToolNumAct.Raise();
    return true;
}

int castleTempItem::getItemTempNum(int itemId) const {
    // Uses find rather than the index operator, so that asking for an unknown item adds no entry.
    const auto found = itemTempCount.find(itemId);
    return found == itemTempCount.end() ? 0 : found->second;
}

}  // namespace Tandu::Game
