#pragma once

#include "meta/cards/CardPanels.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/modules/ReturnMainShowData.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// A card's glow from the collection's pools, hung into a card's face while the card shows there: a rim of light that
/// breathes, with sparkles drifting over and around the card. Both are scene drawables, which the list's own clip
/// does not reach, so the collection cuts them to the list's rectangle by their property blocks.
class CardEffect : public engine::Behaviour {
public:
    engine::Handle<engine::SpriteRenderer> rim;
    /// One breath of the rim, from bright to dim and back.
    float breathSeconds = 1.6f;
    /// The rim's alpha at its dimmest.
    float lowestAlpha = 0.45f;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, rim, breathSeconds, lowestAlpha)

    void OnUpdate() override;

private:
    float breath_ = 0;
};

/// A short burst where a card turns over or lands: it swells and fades out once each time it shows, then hides.
class CardBurst : public engine::Behaviour {
public:
    float seconds = 0.5f;
    float fromScale = 0.4f;
    float toScale = 1.3f;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, seconds, fromScale, toScale)

    void OnEnable() override;

private:
    engine::Routine Burst();
};

/// One card: its face by quality, the toy's picture, its name, the owned count and a "new" mark, with a slow glow
/// behind the cards of quality 3 and above. Every card panel and the card pack show their cards in it.
class CardItem : public engine::Behaviour {
public:
    using Click = std::function<void(CardItem& cell, int modelId)>;
    /// Cards of this quality and above glow.
    static constexpr int kEffectQuality = 3;

    engine::Handle<UIButton> InfoBtn;
    engine::Handle<engine::Image> CardBg;
    engine::Handle<engine::Image> CardIcon;
    engine::Handle<engine::Node> NewTip;
    engine::Handle<engine::Node> CardCountBg;
    engine::Handle<engine::Text> CardCountTmp;
    engine::Handle<engine::Text> NameTmp;
    /// The name's outline by quality: entry quality - 1.
    std::vector<engine::Colour> TmpMaterial;
    /// The glow behind the card; it lies under the list's mask, so it is cut off with the cards at the list's edge.
    engine::Handle<engine::Image> Effect;
    float effectDegreesPerSecond = 24;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, InfoBtn, CardBg, CardIcon, NewTip, CardCountBg, CardCountTmp, NameTmp,
                          TmpMaterial, Effect, effectDegreesPerSecond)

    /// Acts only while the cell has no sprite folder yet (its first call): keeps `icon`, the folder its faces and
    /// toys come from, and the flag; with `isClickHideNew`, showing a "new" card takes its model off the red list;
    /// `clickBack` answers a tap on the card.
    void InitItem(const std::string& icon, bool isClickHideNew, Click clickBack);
    const std::string& CardAtlas() const { return cardAtlas; }
    /// The folder the cell's pictures come from: its own, or the cards' before any was given.
    std::string Atlas() const { return cardAtlas.empty() ? std::string(kCardAtlas) : cardAtlas; }
    /// Shows a card, or the empty back when `data` is none or not owned.
    void SetCardItemData(bool isNew, int modelId, std::shared_ptr<ShowCardData> data, bool withEffect = true);
    /// As above, with a pooled glow hung into the card's face (none for no glow), in place of the card's own.
    void SetCardItemData(bool isNew, int modelId, std::shared_ptr<ShowCardData> data,
                         engine::Handle<engine::Node> effect);
    void SetEffectActive(bool active);
    /// Hands the glows that an earlier use of this card hung into its face back to `effectParent`, hidden.
    void ReclaimEffect(engine::Node& effectParent);
    /// A quality-4 glow sits this far above the card face's centre.
    static constexpr float kQuality4GlowRise = 13;

    const std::shared_ptr<ShowCardData>& Card() const { return cardData; }
    int ModelId() const { return modelId; }

    void OnUpdate() override;

private:
    /// The sprite folder the first `InitItem` gave.
    std::string cardAtlas;
    bool clickBound = false;
    bool isClick = false;
    std::shared_ptr<ShowCardData> cardData;
    int modelId = 0;
    bool effectShown = false;
    engine::Handle<engine::Node> showEffectObject;
};

}  // namespace Tandu::Cards
