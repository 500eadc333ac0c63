#include "meta/cards/CardItem.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "meta/cards/CardPanels.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CardItem)
ENGINE_COMPONENT(CardEffect)
ENGINE_COMPONENT(CardBurst)

namespace {

/// The fill of a name's lettering by quality, in the palette of each card face; its outline is the cell's.
struct NameColours {
    engine::Colour top;
    engine::Colour bottom;
};
NameColours NameColoursFor(int quality) {
    switch (quality) {
        case 2:
            return {engine::Colour{1.000f, 1.000f, 1.000f, 1}, engine::Colour{0.910f, 1.000f, 0.839f, 1}};
        case 3:
            return {engine::Colour{1.000f, 1.000f, 1.000f, 1}, engine::Colour{0.867f, 0.953f, 1.000f, 1}};
        case 4:
            return {engine::Colour{1.000f, 1.000f, 1.000f, 1}, engine::Colour{0.957f, 0.886f, 1.000f, 1}};
        case 5:
            return {engine::Colour{1.000f, 1.000f, 0.949f, 1}, engine::Colour{1.000f, 0.945f, 0.604f, 1}};
        default:
            return {engine::Colour{1.000f, 1.000f, 1.000f, 1}, engine::Colour{1.000f, 0.965f, 0.878f, 1}};
    }
}

}  // namespace

void CardItem::InitItem(const std::string& icon, bool isClickHideNew, Click clickBack) {
    if (!cardAtlas.empty()) return;
    cardAtlas = icon;
    isClick = isClickHideNew;
    // A call that gave no folder leaves the cell open to the next one, which must not answer a tap twice.
    if (!InfoBtn || clickBound) return;
    clickBound = true;
    InfoBtn->AddListener([this, clickBack](UIButton&) {
        PlayButton();
        if (clickBack) clickBack(*this, modelId);
    });
}

void CardItem::SetCardItemData(bool isNew, int model, std::shared_ptr<ShowCardData> data, bool withEffect) {
    cardData = std::move(data);
    modelId = model;
    SetActive(CardCountBg.Get(), false);
    if (CardCountTmp) CardCountTmp->text.clear();
    const bool owned = cardData && cardData->CardJson && cardData->CardCount > 0;
    const int quality = owned ? cardData->CardJson->Quality : 0;
    if (owned) {
        SetActive(CardIcon.Get(), true);
        SetSprite(CardIcon.Get(), CardIconSprite(*cardData->CardJson, Atlas()));
        if (NameTmp) {
            NameTmp->text = CardName(cardData->CardJson->ID);
            const NameColours colours = NameColoursFor(quality);
            NameTmp->fillTop = colours.top;
            NameTmp->fillBottom = colours.bottom;
            // A quality the cell has no outline for takes the plainest one.
            if (!TmpMaterial.empty())
                NameTmp->outlineColour = TmpMaterial[quality >= 1 && quality <= static_cast<int>(TmpMaterial.size())
                                                         ? static_cast<std::size_t>(quality - 1)
                                                         : 0];
        }
        SetSprite(CardBg.Get(), CardFaceSprite(quality, Atlas()));
        if (cardData->CardCount > 1) {
            SetActive(CardCountBg.Get(), true);
            if (CardCountTmp) CardCountTmp->text = "x" + std::to_string(cardData->CardCount);
        }
    } else {
        SetActive(CardIcon.Get(), false);
        SetSprite(CardBg.Get(), CardFaceSprite(0, Atlas()));
        if (NameTmp) NameTmp->text.clear();
    }
    SetActive(NewTip.Get(), isNew);
    if (isClick && isNew)
        if (auto* codex = Codex()) codex->RemoveRedList(modelId);
    effectShown = withEffect && quality >= kEffectQuality;
    if (Effect && effectShown) SetSprite(Effect.Get(), Atlas() + "rays_" + std::to_string(quality));
    SetEffectActive(effectShown);
}

void CardItem::SetCardItemData(bool isNew, int model, std::shared_ptr<ShowCardData> data,
                               engine::Handle<engine::Node> effect) {
    SetCardItemData(isNew, model, std::move(data), false);
    showEffectObject = effect;
    if (!effect || !CardBg) return;
    const int quality = cardData && cardData->CardJson ? cardData->CardJson->Quality : 0;
    // The glow's pictures draw over the whole interface of the panel, wherever they hang; the face holds it so that
    // it follows the card.
    effect->SetParent(engine::Handle<engine::Node>(&CardBg->GetNode()));
    effect->SetLocalScale(1.0f);
    effect->SetLocalRotation(glm::quat(1, 0, 0, 0));
    const glm::vec2 at(0, quality == 4 ? kQuality4GlowRise : 0);
    if (auto* rect = effect->Find<engine::UiRect>()) rect->anchoredPosition = at;
    effect->SetLocalPosition(glm::vec3(at, 0));
    effect->SetActive(true);
}

void CardItem::ReclaimEffect(engine::Node& effectParent) {
    showEffectObject = {};
    if (!CardBg) return;
    std::vector<engine::Handle<engine::Node>> hung;
    engine::Node& face = CardBg->GetNode();
    for (std::size_t i = 0; i < face.ChildCount(); ++i) {
        engine::Node& child = face.Child(i);
        if (child.Find<CardEffect>()) hung.emplace_back(&child);
    }
    for (const engine::Handle<engine::Node>& effect : hung) {
        effect->SetParent(engine::Handle<engine::Node>(&effectParent));
        effect->SetActive(false);
    }
}

void CardItem::SetEffectActive(bool active) {
    SetActive(Effect.Get(), active && effectShown);
    if (showEffectObject) showEffectObject->SetActive(active);
}

void CardEffect::OnUpdate() {
    if (!rim || breathSeconds <= 0) return;
    // Real time: the glow breathes on while a dialog has the game's time stopped.
    breath_ = std::fmod(breath_ + engine::World::Current().GetClock().RealDeltaTime() / breathSeconds, 1.0f);
    const float bright = 0.5f + 0.5f * std::cos(breath_ * glm::two_pi<float>());
    rim->colour.a = lowestAlpha + (1 - lowestAlpha) * bright;
}

void CardItem::OnUpdate() {
    if (!Effect || !Effect->GetNode().ActiveInTree()) return;
    engine::Node& glow = Effect->GetNode();
    // Real time: the glow turns on while a dialog has the game's time stopped.
    const float step = effectDegreesPerSecond * engine::World::Current().GetClock().RealDeltaTime();
    glow.SetLocalRotation(glm::angleAxis(glm::radians(step), glm::vec3(0, 0, 1)) * glow.LocalRotation());
}

}  // namespace Tandu::Cards

namespace Tandu::Cards {

void CardBurst::OnEnable() {
    StartRoutine(Burst());
}

engine::Routine CardBurst::Burst() {
    auto* image = GetNode().Find<engine::Image>();
    const float alpha = image ? image->colour.a : 1;
    // Real time: the pack's show runs while a reward show may have the game's time stopped.
    for (float t = 0; t < seconds; t += engine::World::Current().GetClock().RealDeltaTime()) {
        const float k = seconds > 0 ? t / seconds : 1;
        GetNode().SetLocalScale(fromScale + (toScale - fromScale) * k);
        if (image) image->colour.a = alpha * (1 - k);
        co_await engine::NextFrame();
    }
    if (image) image->colour.a = alpha;
    GetNode().SetActive(false);
}

}  // namespace Tandu::Cards
