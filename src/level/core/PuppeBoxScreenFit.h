#pragma once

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
    std::vector<glm::vec3> puppetPosS;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, boxLeft, boxRight, boxUp, boxDown, boxTop, boxBottom, boxleft2, boxRight2,
                          boxUp2, boxDown2, defaultWidthHalf, height, rotate, bottomPicture, bottomPictureBase)

    void Start() override;

    /// Fits the walls to the screen; runs once when the scene starts.
    void Fit();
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
    engine::Routine FitWhenReady();
    void FitDepth(int loadTp);
    void FitWallLengths();
    void FitFloor(int loadTp);
    void FitBottomPicture();
    void FitBar(int loadTp);
    void DeriveRanges();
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
