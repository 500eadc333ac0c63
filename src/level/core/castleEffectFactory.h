#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Promise.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

/// The effects of special events and clears, one template each.
enum class CastleEffectType {
    light_tail = 0,
    light_boom = 1,
    Box_boom = 2,
    hammar = 3,
    keyWithTail = 4,
    keyboxBoom = 5,
    keyBoxPenfa = 6,
    aniBaoxianxiang = 7,
};
ENGINE_ENUM_NAMES(CastleEffectType, light_tail, light_boom, Box_boom, hammar, keyWithTail, keyboxBoom, keyBoxPenfa,
                  aniBaoxianxiang)

/// Pooled level effects: each play or move hands back a promise that settles when the effect is done, so that the
/// next step of a box opening or a gathering can follow it.
class castleEffectFactory : public engine::Behaviour {
public:
    /// The factory of the running level scene; empty once that scene is gone.
    static inline engine::Handle<castleEffectFactory> Instance;

    engine::Handle<engine::Node> light_tail;
    engine::Handle<engine::Node> light_boom;
    engine::Handle<engine::Node> Box_boom;
    engine::Handle<engine::Node> hammar;
    engine::Handle<engine::Node> keyWithTail;
    engine::Handle<engine::Node> keyboxBoom;
    engine::Handle<engine::Node> keyBoxPenfa;
    engine::Handle<engine::Node> aniBaoxianxiang;
    std::map<CastleEffectType, std::vector<engine::Handle<engine::Node>>> effectPool;
    /// The hammer's looks by colour: the baked hammers of the three box colours.
    std::string redHammerMat = "special_2_red";
    std::string blueHammerMat = "special_2_blue";
    std::string greenHammerMat = "special_2_green";

    ENGINE_DERIVED_FIELDS(engine::Behaviour, light_tail, light_boom, Box_boom, hammar, keyWithTail, keyboxBoom,
                          keyBoxPenfa, aniBaoxianxiang, redHammerMat, blueHammerMat, greenHammerMat)

    void OnCreate() override;
    void OnDestroy() override;

    engine::Handle<engine::Node> getEffect(CastleEffectType type);
    engine::Promise<> EffectPlay(CastleEffectType type, glm::vec3 pos, float duration, bool autoHide, bool ScaleChange,
                                 float autohideTime);
    engine::Promise<> EffectPlayHammer(int modelid, glm::vec3 pos, float duration, bool autoHide);
    engine::Promise<> EffectMove2Point(CastleEffectType type, glm::vec3 startPoint, glm::vec3 endPoint,
                                       glm::vec3 controlProb, float duration);
    engine::Promise<> justMoveSth(engine::Handle<engine::Node> trans, glm::vec3 endPos, float duration);
    static glm::vec3 Bezier2(glm::vec3 startPos, glm::vec3 controlPos, glm::vec3 endPos, float t);

private:
    engine::Handle<engine::Node> TemplateOf(CastleEffectType type) const;
    engine::Routine MoveRoutine(engine::Handle<engine::Node> object, glm::vec3 start, glm::vec3 end, glm::vec3 control,
                                float duration, bool hideAtEnd, engine::Promise<> done);
    void HideLater(engine::Handle<engine::Node> object, float seconds);
    void ScaleIn(engine::Handle<engine::Node> object);
};

}  // namespace Tandu::Game
