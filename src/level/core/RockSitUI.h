#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace Tandu::Game {

class Puppet;
class RockSit;

/// The picture of one slot on the level canvas: it flashes when a model lands, bounces or trembles, blinks while it
/// is the last free slot, and plays the slot's part of a triple's combine animation.
class RockSitUI : public engine::Behaviour {
public:
    engine::Handle<engine::Image> rawImage;
    /// Slot number 1..7 for the theme's textures.
    int index = 1;
    std::string defaultTex;
    engine::RoutineId twinkleCor;
    bool needFlash = true;
    glm::vec3 initPos{0};
    engine::Handle<engine::Image> rawImageFade;
    /// Set by the slot when it first runs.
    engine::Handle<RockSit> rockSitInside;
    std::vector<std::pair<int, engine::Handle<Puppet>>> throw2BoomPuppetS;
    /// Combine progress: -1 idle, 0 started, 1 pressed down, 2 sprung up, 3 throw half-way, 4 throw done.
    int combineEffectSpringState = -1;
    glm::vec3 combineDownPosThis{0};
    glm::vec3 combineLeftUpPos{0};
    glm::vec3 combineRightUpPos{0};
    glm::vec3 combineMidUpPos{0};
    glm::vec3 thisUpPosToThrowBoom{0};
    glm::vec3 thisRockSitUpPosToThrowBoom{0};
    std::vector<glm::vec3> leftUpCurvePos;
    std::vector<glm::vec3> rightUpCurvePos;
    int leftUpCurvePosMidIndex = 0;
    int rightUpCurvePosMidIndex = 0;
    bool initCombinePosInfoDone = false;
    bool springEffectBoomCoring = false;
    bool springEffectFillCoring = false;
    bool firstEnable = true;
    /// A slot drawn in the world in place of the canvas: its tile, lit up by the overlay's flash and blink.
    engine::Handle<engine::ModelRenderer> tile;
    engine::Colour tileColour{0.93f, 0.86f, 0.72f, 1};
    engine::Colour glowColour{1.0f, 0.97f, 0.6f, 1};
    /// The theme's cell printed on the tile, and the filled or warning cell over it, shown by the flash and blink.
    engine::Handle<engine::SpriteRenderer> picture;
    engine::Handle<engine::SpriteRenderer> pictureFade;
    /// The tile's light colour under a printed cell, which brings its own colours.
    engine::Colour printedTileColour{1, 1, 1, 1};
    /// World units per canvas unit of the view's own moves: 1 on a canvas, about a pixel's size for a tile.
    float unitsPerPixel = 1;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, rawImage, index, defaultTex, needFlash, rawImageFade, tile, tileColour,
                          glowColour, unitsPerPixel, picture, pictureFade, printedTileColour)

    void OnEnable() override;

    void InitBoomThrowUpPos();
    void OnFill(int effectTP);
    void OnPop();
    void Twinkle();
    void StopTwinkle();
    void SpringEffect(int dir, engine::Handle<Puppet> puppet);

    /// The view's world position (its canvas node).
    glm::vec3 ViewPosition() const;

private:
    engine::Routine TextureSetUp();
    engine::Routine InitBoomThrowUpPosRoutine();
    engine::Routine Flash(float up, float down);
    engine::Routine Bounce(float travel);
    engine::Routine Tremble(float travel);
    engine::Routine TwinkleRoutine(float up, float down);
    engine::Routine SpringRoutine(int dir);
    engine::Routine ReturnRoutine();
    void SetViewPosition(glm::vec3 position);
    void SetFadeAlpha(float alpha);
    float FadeAlpha() const;
    void PlaceModelsAtSlot();
    void MoveDown(float distance);

    engine::RoutineId fillCor_;
    engine::RoutineId trembleCor_;
    bool twinkleRemembered_ = false;
    float fade_ = 0;
    bool initPending_ = false;
};

}  // namespace Tandu::Game
