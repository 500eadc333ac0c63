#pragma once

#include <array>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Promise.h"
#include "engine/core/Routine.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CardPanels.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// The tear of a card pack as one call: plays the tear on the pack's animator and answers once the clip has run its
/// length.
class cardAnimCon : public engine::Behaviour {
public:
    engine::Handle<engine::ClipPlayer> animator;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, animator)

    engine::Promise<> playCardAnim();
};

/// The opening of one card pack: the pack jumps in, the first tap tears it open and its cards jump out and turn face
/// up, the second sends them to the collection. The cards are in the codex already; the panel only shows them.
class CardPackRewardPanel : public UIPanelViewBase {
public:
    static constexpr int kMostCards = 5;
    /// What the panel is opened with: the pack, where it enters from and at what scale (both zero for its own
    /// spot), and whether it is the last pack of its show.
    using Show = std::tuple<CardPackRef, glm::vec3, glm::vec3, bool>;

    engine::Handle<UIButton> CloseBtn;
    engine::Handle<engine::UiRect> PanelRectTransform;
    engine::Handle<engine::Node> TipTmp;
    engine::Handle<engine::Node> Title;
    engine::Handle<engine::Image> CloseBg;
    std::vector<engine::Handle<CardItem>> CardPackList;
    std::vector<engine::Handle<engine::UiRect>> CardPackListRect;
    std::vector<engine::Handle<engine::Image>> CardPackBg;
    /// Where the pack shows: the picture its own camera takes of it moves as the pack.
    engine::Handle<engine::UiRect> Pack;
    /// The pack in 3D, away from everything else, with the camera that films it; its rig sways and tears.
    engine::Handle<engine::Node> PackStage;
    engine::Handle<engine::ClipPlayer> TearAnimator;
    /// The pack's body, and its top seal, which the tear clip pulls away; both wear the pack level's colour.
    engine::Handle<engine::ModelRenderer> CardPackMeshRenderer;
    engine::Handle<engine::ModelRenderer> CardPackSkinnedMMeshRenderer;
    /// The pack's colour by pack level, from 1.
    std::vector<engine::Colour> CardPackMaterial;
    engine::Handle<engine::Node> TearEffect;
    /// Where the cards go at the end: the collection's button when the menu is there, else the screen's foot.
    engine::Handle<engine::UiRect> FlyTarget;
    /// Holder of the effects over the cards that have turned face up, and their templates: the glows of qualities 3,
    /// 4 and 5, then the burst where a card turns over, last.
    engine::Handle<engine::Node> EffectParent;
    std::vector<engine::Handle<engine::Node>> EffectObj;
    /// Shown where the cards end, once they have flown into the collection.
    std::vector<engine::Handle<engine::Node>> FlyEffectObj;
    /// The sprite folder of the cards' faces, toys and backs.
    std::string IconSpriteAtlas = kCardAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, PanelRectTransform, TipTmp, Title, CloseBg, CardPackList,
                          CardPackListRect, CardPackBg, Pack, PackStage, TearAnimator, CardPackMeshRenderer,
                          CardPackSkinnedMMeshRenderer, CardPackMaterial, TearEffect, FlyTarget, EffectParent,
                          EffectObj, FlyEffectObj, IconSpriteAtlas)

    /// A turning card's burst rises this far above the card's centre, a quality-4 card's glow this far.
    static constexpr float kFlipBurstRise = 30;
    static constexpr float kQuality4GlowRise = 13;

    /// The pack's clips: swaying while it waits, and the tear of its top seal.
    static constexpr std::string_view kIdle = "cardpack/idle";
    static constexpr std::string_view kTear = "cardpack/tear";
    /// The animator's tearing state, which plays the tear clip.
    static constexpr const char* kTearState = "撕开";
    /// Gives an animator the tearing state, once, and enters it from its start.
    static void PlayTear(engine::ClipPlayer& animator, float crossfade = 0);
    /// Where the pack's stage stands in the world, far from every other camera's view.
    static constexpr glm::vec3 kStagePlace{0, -5000, 0};

    void OnViewOpen() override;
    void OnViewClose() override;

    bool IsOpenCardPack() const { return isOpenCardPack; }
    bool IsTween() const { return isTween; }
    const std::vector<std::shared_ptr<ShowCardData>>& Cards() const { return list; }

    /// Where card `i` of `count` lands; a pack of more cards than the table holds shows its first five.
    static glm::vec2 LandingSpot(int count, int i);

private:
    void Tap();
    void startPlayCardPackTween();
    /// Puts the stage in its place at a true scale, tints the pack by its level and starts it swaying.
    void SetUpStage();
    engine::Routine CardJump(float y);
    engine::Routine cardFlyCodex();
    void startCardJumpTween(int i, glm::vec2 spot, float y);
    void cardTween(int i);
    int Shown() const;
    /// A burst over card `i` as it turns face up, and the glow of its quality from 3: an idle one of its pool, or a
    /// new one.
    void ShowFlipBurst(int i);
    /// Puts an idle effect of `pool`, or a new one made from `made`, over card `i`, `rise` above its centre.
    void ShowOver(int i, std::vector<engine::Handle<engine::Node>>& pool, const engine::Node& made, float rise);
    void HideEffects();

    std::vector<std::shared_ptr<ShowCardData>> list;
    std::vector<int> redCardIdList;
    int packLevel = 1;
    bool isOpenCardPack = false;
    bool isTween = false;
    /// Glows by quality from 3, and bursts, made as cards first needed them and reused while hidden.
    std::array<std::vector<engine::Handle<engine::Node>>, 3> bgEffectList;
    std::vector<engine::Handle<engine::Node>> flopEffectList;
};

}  // namespace Tandu::Cards
