#pragma once

#include <functional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <glm/glm.hpp>

#include "content/rows/CardRows.h"
#include "engine/core/Promise.h"
#include "engine/scene/Behaviour.h"

/// Reward models (coins, stars, cards) that pop in at a start point with a small random spread, fly to an end point
/// and burst at both ends; the models are pooled per kind and go back by being switched off.
///
/// Kinds are the numbers of the shell's reward model kinds; the facility itself uses three of them.
class ModelFly2Point : public engine::Behaviour {
public:
    static constexpr int kStar = 4;
    static constexpr int kBoomtrellis = 5;
    static constexpr int kVectoryEffect = 14;
    /// How long a burst and the victory effect stay.
    static constexpr float kBurstSeconds = 1;
    static constexpr float kVictorySeconds = 0.75f;
    /// Between two spawns.
    static constexpr float kSpawnSeconds = 0.1f;
    /// How far the pop-in overshoots before it settles.
    static constexpr float kOvershootControl = 1.8f;

    engine::Handle<engine::Node> coin;
    engine::Handle<engine::Node> star;
    engine::Handle<engine::Node> BoomEffect;
    engine::Handle<engine::Node> victoryEffect;
    engine::Handle<engine::Node> card;
    engine::Handle<engine::Node> mainCamera;
    /// The random spread of start points on each axis.
    glm::vec3 StartEase{0};
    engine::Handle<engine::Node> effectParnt;
    /// The sprite group of the card pictures, "card_icon_" and the card's model id.
    std::string chickenAtlas = "cards";
    ENGINE_DERIVED_FIELDS(engine::Behaviour, coin, star, BoomEffect, victoryEffect, card, mainCamera, StartEase,
                          effectParnt, chickenAtlas)

    /// For each kind its template first, then its clones.
    tsl::ordered_map<int, std::vector<engine::Handle<engine::Node>>> modelDic;
    tsl::ordered_map<int, float> oriScaleDic;

    /// Resolves `promise` once the last of `num` models has been spawned, before they arrive.
    engine::Promise<> moneyFly(int type, int num, glm::vec3 startPos, glm::vec3 endPos, engine::Promise<> promise,
                               float time, int ChangeTimes, float speed, float speedUp);
    /// One model whose label shows `num`; resolves `promise` when it has arrived.
    engine::Promise<> modelFlyWithNum(int type, int num, glm::vec3 startPos, glm::vec3 endPos,
                                      engine::Promise<> promise, float time, int ChangeTimes, float speed,
                                      float speedUp);
    /// One card model a card; resolves once the last has been spawned.
    engine::Promise<> cardFly(std::vector<Tandu::Game::Conf::Collection_card> cardIds, glm::vec3 startPos,
                              glm::vec3 endPos, float time, int ChangeTimes, float speed, float speedUp);
    void victory();
    /// A free pooled model of the kind, switched on; a clone of the kind's template when all are busy. Null for a
    /// kind with no template.
    engine::Node* getModel(int type);
    /// Scales the object in from nothing, overshooting, in `changeTimes` steps over `time` seconds, then calls
    /// `onComplete`.
    void startShow(engine::Handle<engine::Node> obj, std::function<void()> onComplete, float time, int changeTimes);
    void initAllModel();
    /// The burst effect at a point, on top of the others, for a second.
    void boom(glm::vec3 p);

    /// The pop-in's scale factors: from nothing up past full size and back.
    static std::vector<float> ShowFactors(int changeTimes);

private:
    engine::Routine Fly(int type, int num, glm::vec3 startPos, glm::vec3 endPos, engine::Promise<> promise, float time,
                        int changeTimes, float speed, float speedUp);
    engine::Routine FlyCards(std::vector<Tandu::Game::Conf::Collection_card> cards, glm::vec3 startPos,
                             glm::vec3 endPos, engine::Promise<> promise, float time, int changeTimes, float speed,
                             float speedUp);
    engine::Routine Show(engine::Handle<engine::Node> obj, std::function<void()> onComplete, float time,
                         int changeTimes);
    /// Places a spawned model and starts its pop-in, after which it flies to `endPos` and calls `arrived`.
    void Launch(engine::Node& model, glm::vec3 at, glm::vec3 endPos, float time, int changeTimes, float speed,
                float speedUp, std::function<void()> arrived);
    void HideLater(engine::Handle<engine::Node> node, float seconds);
};
