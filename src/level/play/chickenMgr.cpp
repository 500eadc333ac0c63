/*
 * Keeps the cards a level can still drop and the ones already caught, and plays the catch. Init
 * waits for the pile, turns card ids into table rows and then sets the ready flag, without which
 * GenerateChicken does nothing. A catch moves one row from allCard to castleGetCards, reports it,
 * adds a hidden card view to the panel and starts FlyToCard, which flies a copy of the model to
 * that view and reveals it on landing. The caught list then supplies the best card for the level's
 * record.
 */
#include "level/play/chickenMgr.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/debug/ADebug.h"
#include "level/play/LevelLinks.h"
#include "level/play/SceneManger.h"
#include "level/play/Trellis.h"
#include "shell/sdk/Analytics.h"

namespace Tandu::Game {

ENGINE_COMPONENT(castleCardItem)
ENGINE_COMPONENT(chickenCardPanel)
ENGINE_COMPONENT(chickenMgr)

using Qv::RDCenter::CustDebug;

namespace {
constexpr float kFlySeconds = 1;
constexpr std::int32_t kMainLineMode = 1;
constexpr std::int32_t kGooseMode = 2;

/// The loaded tables, or null; asking never starts a load.
const ConfigManager* Config() {
    const auto found = engine::World::Current().FindAll<ConfigManager>();
    return found.empty() ? nullptr : found.front();
}

/// The template name of a model id; empty without tables or a row.
std::string TemplateOf(int modelId) {
    const ConfigManager* config = Config();
    if (!config) return {};
    try {
        // A model id without a row throws; callers get an empty name instead.
        return config->GetPrefabNameById(modelId);
    } catch (const std::exception&) {
        return {};
    }
}

// Qualities count from 1: with four entries, quality 1 gives the first and 4 the last, while 0 and
// 5 give null. The result points into the list, so it is valid only while the list is unchanged.
template <class T>
const T* AtQuality(const std::vector<T>& list, int quality) {
    const int index = quality - 1;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[index];
}
}  // namespace

// A quality outside the lists leaves the background and outline as the template has them.
void castleCardItem::SetImage(const Conf::Collection_card& card, const std::string& icon, const engine::Colour* mat) {
    if (qualityBk) {
        if (const std::string* sprite = AtQuality(qualitySprites, card.Quality)) qualityBk->sprite = *sprite;
    }
    if (cardImage) cardImage->sprite = icon;
    // The name keeps its text; only its look follows the card's quality.
    if (cardName && mat) cardName->outlineColour = *mat;
}

// Hides the parts but not the view's own node, which stays in the panel so that FlyToCard can aim
// at it.
void castleCardItem::HideCard() {
    for (engine::Component* part :
         {static_cast<engine::Component*>(cardImage.Get()), static_cast<engine::Component*>(qualityBk.Get()),
          static_cast<engine::Component*>(cardName.Get())}) {
        if (part) part->GetNode().SetActive(false);
    }
}

void castleCardItem::ShowCard() {
    LevelLinks::PlaySound(COLLECTION_GET);
    for (engine::Component* part :
         {static_cast<engine::Component*>(cardImage.Get()), static_cast<engine::Component*>(qualityBk.Get()),
          static_cast<engine::Component*>(cardName.Get())}) {
        if (part) part->GetNode().SetActive(true);
    }
}

engine::Handle<castleCardItem> chickenCardPanel::addCardItem(const Conf::Collection_card& card) {
    if (!chickenCardChathe) return {};
    engine::Handle<engine::Node> copy = engine::Clone(chickenCardChathe->GetNode(), NodeHandle());
    copy->SetAsLastSibling();
    auto* view = copy->Find<castleCardItem>();
    if (!view) return {};
    // Model 12 gives the atlas name followed by "/card_icon_12".
    const std::string icon = chickenIconAtlas + "/card_icon_" + std::to_string(card.ModelID);
    view->SetImage(card, icon, AtQuality(allMat, card.Quality));
    return engine::Handle<castleCardItem>(view);
}

glm::vec3 chickenCardPanel::GetTargetPos(int cardNum) const {
    if (!chickenCardChathe) return GetNode().Position();
    // Card 0 lies on the template itself; with a spacing of 1.5, card 3 lies 4.5 further along x.
    return chickenCardChathe->GetNode().Position() + glm::vec3(spacingX * static_cast<float>(cardNum), 0, 0);
}

void chickenMgr::OnCreate() {
    Inst = engine::Handle<chickenMgr>(this);
}

void chickenMgr::OnDestroy() {
    if (Inst.Get() == this) Inst = {};
}

void chickenMgr::Init(std::vector<int> cardList) {
    StartRoutine(InitRoutine(std::move(cardList)));
}

// Builds the list aside and sets the ready flag last. Without tables the routine ends early and
// the flag stays unset. An id listed twice gives two entries, so that card can be caught twice.
engine::Routine chickenMgr::InitRoutine(std::vector<int> cardList) {
    auto loaded = [] { return LevelLinks::PileLoaded(); };
    if (!loaded()) co_await engine::Until(loaded);
    std::vector<Conf::Collection_card> cards;
    const ConfigManager* config = Config();
    if (!config) co_return;
    const auto& rows = config->collection_cardLoader.GetAllDictionaryItems();
    for (int id : cardList) {
        // A 0 marks an empty slot and is skipped without a log entry.
        if (id == 0) continue;
        auto row = rows.find(id);
        if (row == rows.end()) {
            // Every card a level can drop must have a row; a missing one is left out rather than crash the level.
            CustDebug::Log("卡牌配置缺失", id);
            continue;
        }
        cards.push_back(*row->second);
    }
    allCard = std::move(cards);
    cardsReady_ = true;
}

// True only while an uncaught card of this model remains, since GenerateChicken removes the entry.
bool chickenMgr::ifChicken(int modelId) const {
    return std::any_of(allCard.begin(), allCard.end(),
                       [modelId](const Conf::Collection_card& card) { return card.ModelID == modelId; });
}

void chickenMgr::GenerateChicken(int modelId, glm::vec3 startPos) {
    if (!cardsReady_) return;
    auto found = std::find_if(allCard.begin(), allCard.end(),
                              [modelId](const Conf::Collection_card& card) { return card.ModelID == modelId; });
    if (found == allCard.end()) {
        CustDebug::Log("this model is not chicken");
        return;
    }
    // Copied first, because the erase invalidates the iterator. Only one entry goes, so a second
    // card of the same model stays available.
    const Conf::Collection_card card = *found;
    allCard.erase(found);
    castleGetCards.push_back(card);

    // The last argument is the goose grade in goose mode and -1 on the main line. Other level
    // kinds report nothing.
    const std::int32_t kind = LevelLinks::LevelKind();
    if (kind == LevelLinks::MainLine) {
        Analytics::Inst().Report_game_event("catch_chicks", modelId, LevelLinks::MainLineProgress(), kMainLineMode, -1);
    } else if (kind == LevelLinks::Goose) {
        Analytics::Inst().Report_game_event("catch_chicks", modelId, LevelLinks::GooseProgress(), kGooseMode,
                                            LevelLinks::GooseGrade());
    }

    engine::Handle<engine::Node> copy;
    const std::string templateName = TemplateOf(modelId);
    // The copy is the model's look alone: it flies over the pile, so it neither collides nor counts.
    if (const std::string model = LevelLinks::LoadedModel(templateName); !model.empty()) {
        copy = engine::Node::Create(model, NodeHandle());
        copy->Add<engine::ModelRenderer>().model = model;
        copy->SetPosition(startPos);
        // The glm constructor takes w first, so this is the identity: the copy stands upright
        // however the caught model lay.
        copy->SetRotation(glm::quat(1, 0, 0, 0));
    }

    engine::Handle<castleCardItem> view =
        chickenCardP ? chickenCardP->addCardItem(card) : engine::Handle<castleCardItem>();
    if (view) {
        // The panel adds views at the end; this moves the new one to the front.
        view->GetNode().SetSiblingIndex(0);
        view->GetNode().SetActive(true);
        view->HideCard();
    }
    StartRoutine(FlyToCard(copy, view));
}

// Moves the copy in a straight line over one second, then swaps it for the card. With no model
// loaded there is no copy, but the second still passes before the card is shown.
engine::Routine chickenMgr::FlyToCard(engine::Handle<engine::Node> copy, engine::Handle<castleCardItem> view) {
    const glm::vec3 from = copy ? copy->Position() : glm::vec3(0);
    // The card view lies on the HUD: the copy flies to where the view shows in the level's world.
    auto viewInWorld = [view, from] {
        if (!view) return from;
        SceneManger* controller = SceneManger::instance.Get();
        return controller ? controller->getUiPosInWorld(view->GetNode()) : view->GetNode().Position();
    };
    float elapsed = 0;
    while (elapsed < kFlySeconds) {
        co_await engine::NextFrame();
        elapsed += engine::World::Current().GetClock().DeltaTime();
        // The target is read each frame because the view can shift while the copy flies, for
        // instance when another catch adds a card in front. The clamp stops the last step from
        // passing the view.
        if (copy) copy->SetPosition(glm::mix(from, viewInWorld(), std::min(1.0f, elapsed / kFlySeconds)));
    }
    CustDebug::Log("卡牌飞入完成");
    const glm::vec3 at = viewInWorld();
    if (copy) copy->SetActive(false);
    if (PuppetBoom::instance) PuppetBoom::instance->Play(at);
    if (view) view->ShowCard();
}

std::string chickenMgr::gethighestQModel() const {
    if (castleGetCards.empty()) return {};
    const Conf::Collection_card* best = &castleGetCards.front();
    for (const Conf::Collection_card& card : castleGetCards) {
        // The strict comparison keeps the earlier card on a tie: caught qualities of 2, 4 and 4
        // give the second card and a record that begins with "4|".
        if (card.Quality > best->Quality) best = &card;
    }
    // A card whose model has no row still counts as caught; its record then names no template.
    return std::to_string(best->Quality) + "|" + TemplateOf(best->ModelID);
}

// Weighted draw over running sums. Weights 2, 3 and 5 become 2, 5 and 10, and a draw of 4 stops at
// 5, so the second value is returned. The sums are written into the caller's vector, so weights
// must be filled in again before another draw.
int chickenMgr::linerScanRandom(std::vector<int>& probArr, const std::vector<int>& ValueArr) const {
    for (std::size_t i = 1; i < probArr.size(); ++i) probArr[i] += probArr[i - 1];
    if (!probArr.empty() && probArr.back() > 0) {
        const int r = engine::World::Current().GetRandom().Range(0, probArr.back());
        for (std::size_t i = 0; i < probArr.size() && i < ValueArr.size(); ++i) {
            // Strictly greater, so an entry of weight 0 is not picked: weights 0 and 3 with a draw
            // of 0 give the second value.
            if (probArr[i] > r) return ValueArr[i];
        }
    }
    CustDebug::Log("随机出现错误，是否数组长度不同");
    return -1;
}

}  // namespace Tandu::Game
