#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/menu/rewards/VictoryShowStep.h"

/// One flying card of the reward show: the copy, the content that swells and shrinks, and its face, picture and
/// name.
struct VictoryShowCardItem {
    engine::Handle<engine::Node> CardObj;
    engine::Handle<engine::Node> CardConetntObj;
    engine::Handle<engine::Image> CardBg;
    engine::Handle<engine::Image> CardIcon;
    engine::Handle<engine::Text> CardNameTmp;

    /// Dresses the cell as the card of that id; one the collection does not know shows face down.
    void SetItem(int cardId);
    void RestItem();
};

/// The reward show's cards: each card gained swells around the middle of the screen and flies to the card
/// collection button, which punches as it lands.
class VictoryShowCard : public VictoryShowStep {
public:
    /// The flying card: its first child is the content, whose children 0, 1 and 2 are the face, the picture and
    /// the name.
    engine::Handle<engine::Node> CardItem;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, CardItem)

    static constexpr int kCells = 15;
    std::vector<VictoryShowCardItem> cardShowList;
    /// Where the cards land: the card collection button.
    glm::vec3 endPos{0};

    /// Makes the cells once, on the show's first opening, and takes the landing point from the bottom bar.
    void Init();
    /// Flies the cards in list order; the next step starts 1.7 s after the last one took off. Cards beyond the
    /// cells are left out.
    engine::Routine PlayCardTween(std::vector<int> cardList, rewardshow::Effects effects);
    void RestCard();

private:
    void cardTween(const VictoryShowCardItem& cell, const engine::Handle<engine::Node>& effect);
    /// The landing point from the bottom bar, when it is open.
    bool TakeEndPos(bool open);
    void ResetCells();

    bool hasEndPos_ = false;
};
