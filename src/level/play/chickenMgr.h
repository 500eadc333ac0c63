#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/rows/CardRows.h"
#include "engine/core/Colour.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandu::Game {

/// One card view on the level's card panel.
class castleCardItem : public engine::Behaviour {
public:
    engine::Handle<engine::Image> cardImage;
    engine::Handle<engine::Image> qualityBk;
    engine::Handle<engine::Text> cardName;
    /// Background sprites by quality, index `Quality` - 1.
    std::vector<std::string> qualitySprites;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, cardImage, qualityBk, cardName, qualitySprites)

    /// Fills the view; `mat`, when given, is the outline of the name's lettering.
    void SetImage(const Conf::Collection_card& card, const std::string& icon, const engine::Colour* mat);
    void HideCard();
    void ShowCard();
};

/// The level's card panel: the caught cards in a row.
class chickenCardPanel : public engine::Behaviour {
public:
    /// The template card view.
    engine::Handle<castleCardItem> chickenCardChathe;
    /// Sprite group of the card icons.
    std::string chickenIconAtlas = "cards";
    /// Outlines of the card names by quality, index `Quality` - 1.
    std::vector<engine::Colour> allMat;
    /// Distance between two card slots along x.
    float spacingX = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, chickenCardChathe, chickenIconAtlas, allMat, spacingX)

    engine::Handle<castleCardItem> addCardItem(const Conf::Collection_card& card);
    glm::vec3 GetTargetPos(int cardNum) const;
};

/// The cards that this level can drop, and the catch: when a triple of a card's model clears, a copy of the model
/// flies into a new card view, bursts there, and the card shows.
class chickenMgr : public engine::Behaviour {
public:
    /// The last created manager; empty once its scene is gone.
    static inline engine::Handle<chickenMgr> Inst;

    std::vector<Conf::Collection_card> allCard;
    std::vector<Conf::Collection_card> castleGetCards;
    std::vector<int> cardProb;
    engine::Handle<chickenCardPanel> chickenCardP;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, chickenCardP)

    void OnCreate() override;
    void OnDestroy() override;

    /// Builds the catchable cards from their ids once the level has loaded; 0 ids are skipped.
    void Init(std::vector<int> cardList);
    bool ifChicken(int modelId) const;
    void GenerateChicken(int modelId, glm::vec3 startPos);
    bool ifGetChicken() const { return !castleGetCards.empty(); }
    /// "QUALITY|TEMPLATE" of the best caught card; empty when none was caught.
    std::string gethighestQModel() const;
    const std::vector<Conf::Collection_card>& getAllCard() const { return allCard; }
    const std::vector<Conf::Collection_card>& getCastleCards() const { return castleGetCards; }
    /// A weighted pick: turns the weights into running sums in place; -1 when the lists do not fit.
    int linerScanRandom(std::vector<int>& probArr, const std::vector<int>& ValueArr) const;

private:
    engine::Routine InitRoutine(std::vector<int> cardList);
    engine::Routine FlyToCard(engine::Handle<engine::Node> copy, engine::Handle<castleCardItem> view);
    bool cardsReady_ = false;
};

}  // namespace Tandu::Game
