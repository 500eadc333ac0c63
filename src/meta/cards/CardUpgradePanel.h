#pragma once

#include "meta/cards/CardItem.h"
#include "meta/cards/CardPanels.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "shell/modules/CodexModule.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// One row of the upgrade list: the cards a full set of upgrades takes, an arrow and the card it makes. A tap takes
/// the row out of the upgrade or back in.
class CardUpgradeItem : public engine::Behaviour {
public:
    engine::Handle<UIButton> ClickBtn;
    engine::Handle<engine::Node> ShowNew;
    engine::Handle<CardItem> ConvertCardItem;
    engine::Handle<CardItem> ResultCardItem;
    engine::Handle<engine::Image> ArrowImage;
    engine::Handle<engine::Image> BgImage;
    engine::Handle<engine::Image> Tick;
    /// Only for a decompose row: the gems it gives.
    engine::Handle<engine::Text> GemCount;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, ClickBtn, ShowNew, ConvertCardItem, ResultCardItem, ArrowImage, BgImage,
                          Tick, GemCount)

    /// Acts only while the row has no sprite folder of its own yet (its first call): keeps the folders of the row's
    /// marks and of its cards, and the row's backgrounds while taken out and while selected.
    void InitItem(const std::string& uiAtlas, const std::string& iconAtlas, std::string notSelectSprite,
                  std::string selectSprite);
    /// Shows a candidate and what it makes (a card, or gems when `result` is none). The row shows the candidate's
    /// own selection: a row scrolled away and back keeps what the player chose.
    void SetCardItemData(bool isNew, std::shared_ptr<ShowCardData> convert, std::shared_ptr<ShowCardData> result,
                         int gems = 0);
    /// Toggles from the state before the toggle.
    void changeSelectState(bool wasSelected);
    bool Selected() const { return isSelect; }

protected:
    /// The gem text's outline while the row is selected or taken out.
    virtual engine::Colour GemMaterial(bool selected) const;

private:
    void ShowSelection(bool selected);

    bool clickBound = false;
    bool isSelect = true;
    std::string uiAtlas;
    std::string iconAtlas;
    std::string NotSelectSprite;
    std::string SelectSprite;
    std::shared_ptr<ShowCardData> convertCardData;
};

/// The list of upgrades or of decompositions, every row selected at first; the confirm button sends those still
/// selected.
class CardUpgradePanel : public UIPanelViewBase {
public:
    enum class Kind { Upgrade, Transform };

    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> UpgradeBtn;
    engine::Handle<engine::RecyclingList> listView;
    /// The rows' backgrounds while taken out and while selected.
    std::string NotSelectSprite = "cards/row_not";
    std::string SelectSprite = "cards/row_select";
    /// The sprite folders of the rows' marks and of the cards'.
    std::string UISpriteAtlas = kCardAtlas;
    std::string IconSpriteAtlas = kCardAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, UpgradeBtn, listView, NotSelectSprite, SelectSprite, UISpriteAtlas,
                          IconSpriteAtlas)

    void OnViewOpen() override;
    void OnViewClose() override;

    const Game::CodexModule::CardList& Candidates() const { return list; }

protected:
    Kind kind = Kind::Upgrade;

private:
    void OnGetItemByIndex(int index, engine::Node& row);
    void Confirm();
    std::string Key() const;
    int GemsOf(const ShowCardData& card) const;

    Game::CodexModule::CardList list;
    std::shared_ptr<const CodexData> codexData;
    int transformType = 1;
    engine::ListenerId bindListener{};
};

/// A row of the decompose list: the cards and the gems they give.
class CardTransformItem : public CardUpgradeItem {
public:
    /// The gem text's outline: entry 0 while selected, entry 1 while taken out.
    std::vector<engine::Colour> TmpMaterial;
    ENGINE_DERIVED_FIELDS(CardUpgradeItem, TmpMaterial)

protected:
    engine::Colour GemMaterial(bool selected) const override;
};

/// The decompose list: of one toy (type 1) or of all (type 2); the rows give gems.
class CardTransformPanel : public CardUpgradePanel {
public:
    CardTransformPanel() { kind = Kind::Transform; }
};

}  // namespace Tandu::Cards
