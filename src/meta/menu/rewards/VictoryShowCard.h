#pragma once

#include <string>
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

    /// Dresses the cell as the card of that id, its pictures from the folder `atlas` and its name outlined in
    /// `materials`' entry of its quality (entry quality - 1); one the collection does not know shows face down.
    void SetItem(int cardId, const std::string& atlas, const std::vector<engine::Colour>& materials);
    void RestItem();
};

/// The reward show's cards: each card gained swells around the middle of the screen and flies to the card
/// collection button, which punches as it lands.
class VictoryShowCard : public VictoryShowStep {
public:
    /// The flying card: its first child is the content, whose children 0, 1 and 2 are the face, the picture and
    /// the name.
    engine::Handle<engine::Node> CardItem;
    /// The folder of the cards' pictures, and the names' outlines by quality (entry quality - 1).
    std::string CardAtlas = "cards/";
    std::vector<engine::Colour> TmpMaterial;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, CardItem, CardAtlas, TmpMaterial)

    static constexpr int kCells = 15;
    std::vector<VictoryShowCardItem> cardShowList;
    /// The cards' flights while they run.
    Sequences tweenSequenceList;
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
