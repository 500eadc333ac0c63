#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

/// The box the pile lies in. At scene start it moves its walls so that the box fills the part of the screen the HUD
/// leaves free, at any window shape, then gives the spawn range, the collision range and spawn points.
class PuppeBoxScreenFit : public engine::Behaviour {
public:
    engine::Handle<engine::Node> boxLeft;
    engine::Handle<engine::Node> boxRight;
    /// The far wall (top of the screen) and the near wall (bottom of the screen).
    engine::Handle<engine::Node> boxUp;
    engine::Handle<engine::Node> boxDown;
    engine::Handle<engine::Node> boxTop;
    engine::Handle<engine::Node> boxBottom;
    /// The theme's picture of the bottom, laid between the walls; the floor itself reaches the screen's edges.
    engine::Handle<engine::Node> bottomPicture;
    /// A light slab under the picture, which prints on it in its own colours.
    engine::Handle<engine::Node> bottomPictureBase;
    engine::Handle<engine::Node> boxleft2;
    engine::Handle<engine::Node> boxRight2;
    engine::Handle<engine::Node> boxUp2;
    engine::Handle<engine::Node> boxDown2;
    float defaultWidthHalf = 4.4f;
    float curWidthHalf = 0;
    float curZHalf = 0;
    bool fitDone = false;
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0, yMin = 0, yMax = 0;
    float xMincol = 0, xMaxcol = 0, zMincol = 0, zMaxcol = 0, yMincol = 0, yMaxcol = 0;
    float height = 0;
    float rotate = 0;
    float areaXZMin = 0;
    /// How far a goose level's box rises, as a share of the room above it, to leave a row for the temporary stacks
    /// between its near wall and the bar; none for a level that has no stacks.
    float stackLift = 0;
    bool liftedForStacks = false;
    /// How far the temporary stacks stand from their places in the scene.
    float stackShift = 0;
    std::vector<glm::vec3> puppetPosS;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, boxLeft, boxRight, boxUp, boxDown, boxTop, boxBottom, boxleft2, boxRight2,
                          boxUp2, boxDown2, defaultWidthHalf, height, rotate, bottomPicture, bottomPictureBase,
                          stackLift)

    void Start() override;

    /// Fits the walls to the screen; runs once when the scene starts.
    void Fit();
    /// Fits the box again, risen by `stackLift` with the temporary stacks in the row it leaves (for a goose level
    /// whose pile lies in the box), or back in its place with the stacks in theirs (for one that pours from the
    /// funnel).
    void LiftForStacks(bool lift);
    glm::vec3 GetASpherePosOnY(float h) const;
    glm::vec3 GetARandomPosOnY(float y) const;
    glm::vec3 GetARandomPosOnYDownZHalf(float y) const;
    glm::vec3 daeGetARandomPosOnY(float y) const;
    glm::vec3 GetARandomPos(float layer) const;
    /// 1 inside the spawn range; -4 before fitting, -3 out in x, -2 out in z, -1 out in y.
    int IsPosInBox(glm::vec3 p) const;
    bool isposOutofBox(glm::vec3 p) const;
    bool IsPosOut(glm::vec3 p) const;
    bool IsPosInRadiusRatio(glm::vec3 p, float k) const;
    void CloseBoxRound();
    void setDaeColRange();
    float FitWidth(float v) const;
    float FitWidth(float v, glm::vec3 boundsExtents) const;
    engine::Routine GridBox();

    /// The floor's upper face height.
    float FloorTop() const;

    /// An anchor of the HUD in screen pixels; the design layout's place while the level has no HUD.
    glm::vec2 AnchorScreen(const std::string& name) const;
    /// The point of the horizontal plane at height `h` that shows at the anchor's place on screen.
    glm::vec3 Project(const std::string& anchor, float h) const;
    /// The point of the horizontal plane at height `h` that shows at a screen point.
    glm::vec3 ProjectScreen(glm::vec2 screen, float h) const;

private:
    /// A box anchor on screen, risen when the box makes room for the stacks.
    glm::vec2 BoxAnchor(const std::string& name) const;
    /// An anchor of the box's band on screen, moved in by the safe area as the HUD's bars are: the top ones down by a
    /// notch, the bottom ones up by a home bar. The floor, which reaches under the notch, keeps the screen's edges.
    glm::vec2 SafeAnchor(const std::string& name) const;
    engine::Routine FitWhenReady();
    void FitDepth(int loadTp);
    void FitWallLengths();
    /// Keeps the goose box's second walls, which bound its collision range, as far inside the fitted walls as the
    /// scene sets them, so that the range follows the box at every screen shape and when it rises.
    void FitInnerWalls();
    void FitFloor(int loadTp);
    void FitBottomPicture();
    void FitBar(int loadTp);
    void DeriveRanges();

    /// How far inside each wall its second wall stands in the scene (left, right, far, near), taken before the
    /// first fit moves them.
    std::optional<glm::vec4> innerInsets_;
};

/// The goose funnel: a cone around a vertical axis, with its own spawn points and in/out tests.
class puppePipeScreenFit : public engine::Behaviour {
public:
    engine::Handle<engine::Node> PipeBottomCenter;
    float bottomRadius = 2;
    /// The slope of the funnel wall, in degrees.
    float podu = 60;
    float maxGenY = 6;
    float maxY = 10;
    float minYCol = 0;
    float maxYCol = 10;
    float maxRadius = 5;
    engine::Handle<engine::Node> topCol;
    engine::Handle<engine::Node> bottomCol;
    engine::Handle<engine::Node> Pipe;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, PipeBottomCenter, bottomRadius, podu, maxGenY, maxY, topCol, bottomCol,
                          Pipe)

    void Start() override;

    glm::vec3 GetRandomPositonOnY(float y) const;
    bool isPosInPipe(glm::vec3 p) const;
    bool pipeCheckOut(glm::vec3 p) const;
    void closePipe();

private:
    float AxisDistance(glm::vec3 p) const;
};

}  // namespace Tandu::Game
