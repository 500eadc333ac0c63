/*
 * Flies each gained card from a random spot near the middle of the screen to the collection
 * button, then sends the show on to its next step. Init prepares a fixed set of cells;
 * PlayCardTween dresses one cell per card and hands it to cardTween, whose sequence animates it
 * and hides it again. The cells, endPos and the list of running sequences outlive a single run, so
 * Init has to come first and RestCard has to clear up between shows.
 */
#include "meta/menu/rewards/VictoryShowCard.h"

#include "content/audio/AudioManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "meta/cards/CardPanels.h"
#include "meta/menu/BottomPanel.h"
#include "shell/modules/CodexModule.h"
#include "ui/kit/UIPanelName.h"

ENGINE_COMPONENT(VictoryShowCard)

namespace {

/// The square of the take-off scatter: cards rise up to about 85 units from the middle.
constexpr float kTakeOffSpread = 7200;
constexpr float kSwell = 1.2f;
constexpr float kSwellSeconds = 0.4f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kFlySeconds = 0.7f;
constexpr float kLandedScale = 0.4f;
// Longer than one flight, which lands 0.4 + 0.2 + 0.7 = 1.3 s after take-off, so the last card is
// down before the next step is raised.
constexpr float kAfterLast = 1.7f;
constexpr float kBeforeReset = 0.7f;

constexpr int kFaceDown = 0;
constexpr const char* kUnknownPicture = "menu/icon_cards";

enum CardPart : std::size_t { kFace = 0, kPicture = 1, kName = 2 };

// Gives an empty handle when the content is missing or has too few children, which is why SetItem
// and RestItem test the name before writing to it.
template <class Part>
engine::Handle<Part> PartOf(engine::Node* content, std::size_t index) {
    if (!content || index >= content->ChildCount()) return {};
    return engine::Handle<Part>(content->Child(index).Find<Part>());
}

BottomPanel* Bottom(bool open) {
    return rewardshow::PanelOf<BottomPanel>(UIPanelName::BottomPanel, open);
}

}  // namespace

void VictoryShowCardItem::SetItem(int cardId, const std::string& atlas, const std::vector<engine::Colour>& materials) {
    auto* codex = Tandu::Cards::Codex();
    const Tandu::Game::Conf::Collection_card* row = nullptr;
    if (codex) {
        const auto found = codex->GetCardDicJson().find(cardId);
        if (found != codex->GetCardDicJson().end()) row = found->second.get();
    }
    if (!row) {
        // A card the tables do not know yet still flies, face down, so that the gain is seen.
        engine::LogWarning("reward show: no card {} in the collection", cardId);
        Tandu::Cards::SetSprite(CardIcon.Get(), kUnknownPicture);
        Tandu::Cards::SetSprite(CardBg.Get(), Tandu::Cards::CardFaceSprite(kFaceDown, atlas));
        if (CardNameTmp) {
            CardNameTmp->key.clear();
            CardNameTmp->text.clear();
        }
        return;
    }
    const auto& card = *row;
    Tandu::Cards::SetSprite(CardIcon.Get(), Tandu::Cards::CardIconSprite(card, atlas));
    Tandu::Cards::SetSprite(CardBg.Get(), Tandu::Cards::CardFaceSprite(card.Quality, atlas));
    if (CardNameTmp) {
        // By its key, so that a language switch renames it at once.
        CardNameTmp->key = "Card_" + std::to_string(card.ID) + "_Name";
        // Quality 3 takes materials[2]; a quality of 0, or one above the list's size, leaves the
        // outline colour as it was.
        if (card.Quality >= 1 && card.Quality <= static_cast<int>(materials.size()))
            CardNameTmp->outlineColour = materials[static_cast<std::size_t>(card.Quality - 1)];
    }
}

// Scale 0 is where the swell in cardTween begins: that method does not set a starting scale itself
// and relies on this reset.
void VictoryShowCardItem::RestItem() {
    if (CardConetntObj) CardConetntObj->SetLocalScale(0);
    if (CardNameTmp) {
        CardNameTmp->key.clear();
        CardNameTmp->text.clear();
    }
    rewardshow::SetActive(CardObj, false);
}

void VictoryShowCard::Init() {
    cardShowList.clear();
    for (const auto& copy : rewardshow::CopiesOf(CardItem.Get(), kCells)) {
        VictoryShowCardItem cell;
        cell.CardObj = copy;
        engine::Node* content = copy && copy->ChildCount() > 0 ? &copy->Child(0) : nullptr;
        cell.CardConetntObj = engine::Handle<engine::Node>(content);
        cell.CardBg = PartOf<engine::Image>(content, kFace);
        cell.CardIcon = PartOf<engine::Image>(content, kPicture);
        cell.CardNameTmp = PartOf<engine::Text>(content, kName);
        // The copies stand at full size; what swells is their content.
        copy->SetLocalScale(1);
        cell.RestItem();
        cardShowList.push_back(cell);
    }
    // The goose menu has no bottom bar to open: there the point is taken at the first card step instead.
    TakeEndPos(false);
}

// On failure endPos keeps its old value, so a place taken at an earlier call still serves.
bool VictoryShowCard::TakeEndPos(bool open) {
    BottomPanel* bottom = Bottom(open);
    if (!bottom || !bottom->CodexBtnItem) return false;
    endPos = bottom->CodexBtnItem->GetNode().Position();
    hasEndPos_ = true;
    return true;
}

// Moves the outer node and scales only its content, so the two tweens never write to the same
// node. The timeline is swell until 0.4 s, settle until 0.6 s, fly until 1.3 s, then the burst.
// The callbacks hold handles and test them, since the nodes may be gone by the time they run.
void VictoryShowCard::cardTween(const VictoryShowCardItem& cell, const engine::Handle<engine::Node>& effect) {
    const engine::Handle<engine::Node> card = cell.CardObj;
    const engine::Handle<engine::Node> content = cell.CardConetntObj;
    rewardshow::PlaceLocal(*card, glm::vec2(rewardshow::InDisc({0, 0}, kTakeOffSpread)));
    card->SetActive(true);
    auto sequence = NewSequence(tweenSequenceList);
    sequence->Append(engine::tweens::Scale(content, kSwell, kSwellSeconds));
    sequence->Append(engine::tweens::Scale(content, 1.0f, kSettleSeconds));
    auto fly = rewardshow::MoveWorld(card, endPos, kFlySeconds);
    fly->SetEase(engine::Ease::InBack);
    sequence->Append(fly);
    auto shrink = engine::tweens::Scale(content, kLandedScale, kFlySeconds);
    shrink->SetEase(engine::Ease::InOutBack);
    // Joined, not appended: the card shrinks to 0.4 during its flight instead of after it.
    sequence->Join(shrink);
    sequence->AppendCallback([card, effect] {
        if (BottomPanel* bottom = Bottom(false)) bottom->TweenDither();
        if (card) rewardshow::ShowBurst(effect, card->Position());
        rewardshow::SetActive(card, false);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::GET_PROP);
    });
    sequence->AppendInterval(rewardshow::kBurstSeconds);
    // Once hidden, the burst counts as free again in the panel's getBoomEffect.
    sequence->OnComplete([effect] { rewardshow::SetActive(effect, false); });
}

engine::Routine VictoryShowCard::PlayCardTween(std::vector<int> cardList, rewardshow::Effects effects) {
    // With no button now and none found earlier, the cards land at this component's own position.
    if (!TakeEndPos(true) && !hasEndPos_) endPos = GetNode().Position();
    std::size_t flown = 0;
    for (const int cardId : cardList) {
        // More cards than cells: those that fit fly, and the show goes on.
        if (flown >= cardShowList.size()) break;
        VictoryShowCardItem& cell = cardShowList[flown];
        if (!cell.CardObj) continue;
        cell.SetItem(cardId, CardAtlas, TmpMaterial);
        cardTween(cell, rewardshow::EffectAt(effects, flown));
        ++flown;
        co_await engine::Seconds(rewardshow::kBetweenFlights);
    }
    co_await engine::Seconds(kAfterLast);
    // The panel listens for this message and runs its next step from it.
    engine::Broadcast::Send(rewardshow::kNextStep);
    // The cells are tidied while the next step already plays.
    co_await engine::Seconds(kBeforeReset);
    ResetCells();
}

void VictoryShowCard::RestCard() {
    // The routine stops first; otherwise it could wake and launch another card after the cells
    // were reset.
    StopAllRoutines();
    ResetCells();
}

void VictoryShowCard::ResetCells() {
    // Flights are killed before the cells are reset, or a running scale tween would overwrite the
    // zero scale.
    KillSequences(tweenSequenceList);
    for (VictoryShowCardItem& cell : cardShowList) cell.RestItem();
}
