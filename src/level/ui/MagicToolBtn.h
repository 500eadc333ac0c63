#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandu::Game {

/// The view of one tool button, in the main-line bar and the goose bar: count badge, lock cover, grey icon and the
/// use animation.
class MagicToolBtn : public engine::Behaviour {
public:
    /// The tool: SuperRocket 6, Spring 7, Fan 8, MagicStick 9; goose 22, 23, 24.
    std::int32_t LevelItemId = 0;
    int curNum = 99;
    engine::Handle<engine::Image> iconObj;
    engine::Handle<engine::Node> lockObj;
    engine::Handle<engine::Text> lockTmp;
    engine::Handle<engine::Image> countBg;
    engine::Handle<engine::Text> toolCountTmp;
    /// Badge sprite with stock, without.
    std::vector<std::string> countBgName{"castlein_6", "castlein_7"};
    /// The count's outline on the empty "+" badge, and on a count.
    std::vector<engine::Colour> tmpMaterial{{0.102f, 0.302f, 0.027f, 1}, {0.361f, 0.051f, 0.027f, 1}};
    /// The optional use animation and how it plays: 1 at its own place, 2 once with an end state, 3 once with an end
    /// state and a callback fraction.
    engine::Handle<engine::Node> trellisGraphicPlay;
    int trellisGPlayTP = 1;
    bool trellisGPlayEndState = false;
    float trellisGPlayRatio = 0;
    bool buildTrellisMd = false;
    bool trellisIsUI = true;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, LevelItemId, curNum, iconObj, lockObj, lockTmp, countBg, toolCountTmp,
                          countBgName, tmpMaterial, trellisGraphicPlay, trellisGPlayTP, trellisGPlayEndState,
                          trellisGPlayRatio, buildTrellisMd, trellisIsUI)

    void FlashNumUI();
    void ShowIconOnNum();
    void SetUnlockInfo();
    void OnShoot();
    std::int32_t GetCurLevelItemIdEnum() const { return LevelItemId; }
    std::int32_t GetCurLevelItemId() const { return LevelItemId; }
    /// Whether the lock cover shows.
    bool Locked() const;
    /// The count's outline: 0 for the empty "+" badge, 1 for a count.
    void CountOutline(std::size_t which);

    void Start() override;
};

/// The wand's animation object made by the HUD: the wand acts half-way through the clip and the object goes at its
/// end.
class MagicBarBtn : public engine::Behaviour {
public:
    void OnHalf();
    void OnEnd();
    void PlayAudio();
};

/// A rocket-shot animation object: fires the super rocket when its clip ends.
class RocketShootBtn : public engine::Behaviour {
public:
    engine::Handle<engine::Node> posTransf;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, posTransf)
    /// Takes the object's animation and listens for its end.
    void Start() override;
    void OnEnd();
};

/// Level-local tool counts of the older tool buttons.
class castleTempItem : public engine::Behaviour {
public:
    static inline engine::Handle<castleTempItem> Inst;
    std::map<int, int> itemTempCount;

    void addTempItem(int itemId, int count);
    bool useTempItem(int itemId, int count);
    int getItemTempNum(int itemId) const;

    void OnCreate() override;
};

}  // namespace Tandu::Game
