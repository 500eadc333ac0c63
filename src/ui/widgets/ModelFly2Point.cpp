/*
 * Pops pooled models in at a start point, sends them to an end point and shows a burst effect
 * there. The fly methods take a model from the pool and launch it: a routine scales it up in
 * steps, and its completion callback starts the flyer, whose arrival callback fires the burst.
 * Groups are spawned by routines that pause between models, so several can be in the air at once.
 * The callbacks hold handles, since the model or this component may be gone by the time they run.
 */
#include "ui/widgets/ModelFly2Point.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/timer/TimerMgr.h"
#include "ui/widgets/BezierFlyers.h"

ENGINE_COMPONENT(ModelFly2Point)

namespace {

// The pop-in starts from a scale too small to see, never from zero, which would lose the direction of the model.
constexpr float kHiddenScale = 0.0001f;

// A quadratic curve that is p0 at t = 0 and p1 at t = 1. The control value is not reached but
// pulls the middle towards it, which is how a control above 1 makes the scale overshoot.
float Bezier2(float t, float p0, float p1, float pControl) {
    return (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * pControl + t * t * p1;
}

}  // namespace

// Returns changeTimes + 2 factors: the hidden scale, one per step, and a closing 1 that removes
// any rounding left in the summed t. Four steps give 0.0001, 0.7375, 1.15, 1.2375, 1, 1. With zero
// steps just the first and last remain.
std::vector<float> ModelFly2Point::ShowFactors(int changeTimes) {
    std::vector<float> factors{kHiddenScale};
    // Summed as the steps go, in single precision, as the pop-in has always stepped.
    float t = 0;
    for (int k = 1; k <= changeTimes; ++k) {
        t += 1.0f / static_cast<float>(changeTimes);
        factors.push_back(Bezier2(t, 0, 1, kOvershootControl));
    }
    factors.push_back(1);
    return factors;
}

void ModelFly2Point::initAllModel() {
    // Scales are recorded once, from the templates present at that call; once any is stored, later
    // calls change nothing. The x scale stands for all three axes.
    if (!oriScaleDic.empty()) return;
    for (const auto& [kind, models] : modelDic) {
        if (!models.empty() && models.front()) oriScaleDic[kind] = models.front()->LocalScale().x;
    }
}

engine::Node* ModelFly2Point::getModel(int type) {
    const auto found = modelDic.find(type);
    if (found == modelDic.end() || found->second.empty() || !found->second.front()) return nullptr;
    // Entries reached through a tsl::ordered_map iterator are const, so the list is fetched again
    // by key to be able to append to it.
    std::vector<engine::Handle<engine::Node>>& models = modelDic[type];
    // The template is the first entry and is itself handed out when it is inactive, so a clone is
    // made only when the whole list is in use.
    for (const engine::Handle<engine::Node>& model : models) {
        if (model && !model->ActiveInTree()) {
            model->SetActive(true);
            return model.Get();
        }
    }
    engine::Handle<engine::Node> clone = engine::Clone(*models.front(), NodeHandle());
    clone->SetActive(true);
    models.push_back(clone);
    const auto scale = oriScaleDic.find(type);
    // The template may be in the middle of its own pop-in when it is copied, so the recorded scale
    // replaces whatever the clone took over.
    if (scale != oriScaleDic.end()) clone->SetLocalScale(scale->second);
    return clone.Get();
}

void ModelFly2Point::HideLater(engine::Handle<engine::Node> node, float seconds) {
    Qv::RDCenter::TimerMgr::Instance().Register(seconds, Qv::RDCenter::ETimerUnitType::Second, 1, false, {}, [node] {
        if (node) node->SetActive(false);
    });
}

void ModelFly2Point::boom(glm::vec3 p) {
    engine::Node* effect = getModel(kBoomtrellis);
    if (!effect) return;
    // The burst takes x and y from the point but its depth from this node.
    effect->SetPosition({p.x, p.y, GetNode().Position().z});
    effect->SetAsLastSibling();
    HideLater(engine::Handle<engine::Node>(effect), kBurstSeconds);
}

void ModelFly2Point::victory() {
    engine::Node* effect = getModel(kVectoryEffect);
    if (effect) HideLater(engine::Handle<engine::Node>(effect), kVictorySeconds);
}

void ModelFly2Point::startShow(engine::Handle<engine::Node> obj, std::function<void()> onComplete, float time,
                               int changeTimes) {
    // Without an object nothing starts, and onComplete is not called.
    if (!obj) return;
    StartRoutine(Show(obj, std::move(onComplete), time, changeTimes));
}

engine::Routine ModelFly2Point::Show(engine::Handle<engine::Node> obj, std::function<void()> onComplete, float time,
                                     int changeTimes) {
    const glm::vec3 scale = obj->LocalScale();
    // A reused model may still carry the flyer from its last flight, which is put to sleep before
    // the new pop-in.
    if (auto* flyer = obj->Find<CustLinear1>()) flyer->Sleep();
    obj->SetLocalScale(kHiddenScale);
    // No steps asked for: the model shows at once.
    const float hold = changeTimes > 0 ? time / static_cast<float>(changeTimes) : 0;
    // Every factor is held, the first and last included: four steps with a time of 0.4 s hold 0.1
    // s each, so onComplete follows after about 0.6 s.
    for (const float factor : ShowFactors(changeTimes)) {
        // The object can be destroyed during a wait; the routine then ends without calling
        // onComplete.
        if (!obj) co_return;
        obj->SetLocalScale(scale * factor);
        co_await engine::Seconds(hold);
    }
    if (onComplete) onComplete();
}

void ModelFly2Point::Launch(engine::Node& model, glm::vec3 at, glm::vec3 endPos, float time, int changeTimes,
                            float speed, float speedUp, std::function<void()> arrived) {
    model.SetPosition(at);
    engine::Handle<engine::Node> handle(&model);
    startShow(
        handle,
        [handle, endPos, speed, speedUp, arrived = std::move(arrived)] {
            // The pop-in lasts several frames, so the model is checked again before its flyer is
            // reused or added.
            if (!handle) return;
            auto* flyer = handle->Find<CustLinear1>();
            if (!flyer) flyer = &handle->Add<CustLinear1>();
            flyer->Init(endPos, arrived, false, speed, speedUp);
        },
        time, changeTimes);
}

engine::Promise<> ModelFly2Point::moneyFly(int type, int num, glm::vec3 startPos, glm::vec3 endPos,
                                           engine::Promise<> promise, float time, int ChangeTimes, float speed,
                                           float speedUp) {
    StartRoutine(Fly(type, num, startPos, endPos, promise, time, ChangeTimes, speed, speedUp));
    return promise;
}

engine::Routine ModelFly2Point::Fly(int type, int num, glm::vec3 startPos, glm::vec3 endPos, engine::Promise<> promise,
                                    float time, int changeTimes, float speed, float speedUp) {
    engine::Handle<ModelFly2Point> self(this);
    engine::Random& random = engine::World::Current().GetRandom();
    for (int i = 0; i < num; ++i) {
        const glm::vec3 offset{random.Range(-StartEase.x, StartEase.x), random.Range(-StartEase.y, StartEase.y),
                               random.Range(-StartEase.z, StartEase.z)};
        // For a kind without a template this is null; the start burst and the pause still take
        // place, so the timing of the group stays the same.
        engine::Node* model = getModel(type);
        boom(startPos + offset);
        if (model) {
            Launch(*model, startPos + offset, endPos, time, changeTimes, speed, speedUp, [self, endPos] {
                if (self) self->boom(endPos);
            });
        }
        co_await engine::Seconds(kSpawnSeconds);
    }
    // This comes one pause after the last spawn, so three models resolve it after about 0.3 s, and
    // a num of zero or less without any wait.
    promise.Resolve();
}

engine::Promise<> ModelFly2Point::modelFlyWithNum(int type, int num, glm::vec3 startPos, glm::vec3 endPos,
                                                  engine::Promise<> promise, float time, int ChangeTimes, float speed,
                                                  float speedUp) {
    engine::Random& random = engine::World::Current().GetRandom();
    const glm::vec3 offset{random.Range(-StartEase.x, StartEase.x), random.Range(-StartEase.y, StartEase.y),
                           random.Range(-StartEase.z, StartEase.z)};
    engine::Node* model = getModel(type);
    boom(startPos + offset);
    if (!model) return promise;
    if (auto* label = model->FindInChildren<engine::Text>()) label->text = std::to_string(num);
    engine::Handle<ModelFly2Point> self(this);
    Launch(*model, startPos + offset, endPos, time, ChangeTimes, speed, speedUp, [self, endPos, promise]() mutable {
        // The promise is resolved even if this component has gone, in which case just the burst is
        // left out.
        if (self) self->boom(endPos);
        promise.Resolve();
    });
    return promise;
}

engine::Promise<> ModelFly2Point::cardFly(std::vector<Tandu::Game::Conf::Collection_card> cardIds, glm::vec3 startPos,
                                          glm::vec3 endPos, float time, int ChangeTimes, float speed, float speedUp) {
    engine::Promise<> promise;
    StartRoutine(FlyCards(std::move(cardIds), startPos, endPos, promise, time, ChangeTimes, speed, speedUp));
    return promise;
}

engine::Routine ModelFly2Point::FlyCards(std::vector<Tandu::Game::Conf::Collection_card> cards, glm::vec3 startPos,
                                         glm::vec3 endPos, engine::Promise<> promise, float time, int changeTimes,
                                         float speed, float speedUp) {
    engine::Handle<ModelFly2Point> self(this);
    engine::Random& random = engine::World::Current().GetRandom();
    for (const Tandu::Game::Conf::Collection_card& row : cards) {
        engine::Node* model = getModel(kStar);
        if (model) {
            // The card's picture on the model's face.
            if (auto* picture = model->FindInChildren<engine::Image>()) {
                // With the default atlas, a ModelID of 12 gives "cards/card_icon_12".
                picture->sprite = chickenAtlas + "/card_icon_" + std::to_string(row.ModelID);
            }
            // Cards spread by up to one unit along x and ignore StartEase; unlike the other
            // flights they have no burst at the start.
            const glm::vec3 at = startPos + glm::vec3(random.Range(-1.0f, 1.0f), 0, 0);
            Launch(*model, at, endPos, time, changeTimes, speed, speedUp, [self, endPos] {
                if (self) self->boom(endPos);
            });
        }
        co_await engine::Seconds(kSpawnSeconds);
    }
    promise.Resolve();
}
