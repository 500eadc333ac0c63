/*
 * Fits the level's walls, floor and slot bar to the window by projecting screen anchors onto
 * horizontal planes in the world, then derives the ranges that the spawn and bounds methods use.
 * Start waits for the HUD and runs Fit, whose steps build on each other: wall places, wall
 * lengths, inner walls, ranges, floor, picture, bar. LiftForStacks runs the whole fit again. In
 * the design view z grows down the screen, so boxDown stands at the screen's top and boxUp at its
 * foot. The second component places and tests points in a funnel that widens with height.
 */
#include "level/core/PuppeBoxScreenFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/RockStack.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PuppeBoxScreenFit)
ENGINE_COMPONENT(puppePipeScreenFit)

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
constexpr float kGooseCeiling = 6.5f;
/// How long the fit waits for the HUD's anchors before it takes the design layout's places.
constexpr double kAnchorWaitSeconds = 3.0;

engine::Random& Rng() {
    return engine::World::Current().GetRandom();
}
float Uniform(float min, float max) {
    return Rng().Range(min, max);
}

/// Where each anchor stands on a design screen, as fractions from the top left, for a level without its HUD.
std::optional<glm::vec2> DesignAnchor(const std::string& name) {
    if (name == "gBoxUp") return glm::vec2(0.5f, 0.205f);
    if (name == "gBoxDown") return glm::vec2(0.5f, 0.78f);
    if (name == "screenLeft") return glm::vec2(0.0f, 0.5f);
    if (name == "screenRight") return glm::vec2(1.0f, 0.5f);
    if (name == "screenUp") return glm::vec2(0.5f, 0.0f);
    if (name == "screenDown") return glm::vec2(0.5f, 1.0f);
    return std::nullopt;
}

glm::vec2 ScreenSize() {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) return ui->ScreenSize();
    return {kDesignWidth, kDesignHeight};
}

}  // namespace

void PuppeBoxScreenFit::Start() {
    StartRoutine(FitWhenReady());
}

engine::Routine PuppeBoxScreenFit::FitWhenReady() {
    // The HUD lays its anchors out in the frame's layout turn, so the fit waits for a laid-out HUD.
    const double until = engine::World::Current().GetClock().RealTime() + kAnchorWaitSeconds;
    co_await engine::NextFrame();
    // gBoxUp stands for the whole HUD here; the other anchors are not probed.
    while (!peers::HudAnchor("gBoxUp") && engine::World::Current().GetClock().RealTime() < until) {
        co_await engine::NextFrame();
    }
    if (peers::HudAnchor("gBoxUp")) {
        // The anchors stand where the HUD's layout puts them once it has been laid out.
        co_await engine::NextFrame();
    } else {
        engine::LogInfo("the box fits the design layout: the level has no HUD");
    }
    Fit();
}

// A live anchor gives its own origin on the screen; otherwise the design fraction is multiplied by
// the screen size. On a 720 by 1280 screen gBoxDown becomes (360, 998.4), and an unknown name
// becomes the centre.
glm::vec2 PuppeBoxScreenFit::AnchorScreen(const std::string& name) const {
    if (engine::Handle<engine::Node> anchor = peers::HudAnchor(name)) {
        if (engine::UiSystem* ui = engine::UiSystem::Current()) return ui->LocalToScreen(*anchor, {0, 0});
    }
    return DesignAnchor(name).value_or(glm::vec2(0.5f)) * ScreenSize();
}

glm::vec3 PuppeBoxScreenFit::Project(const std::string& anchor, float h) const {
    return ProjectScreen(AnchorScreen(anchor), h);
}

glm::vec3 PuppeBoxScreenFit::ProjectScreen(glm::vec2 screen, float h) const {
    if (engine::SceneCamera* camera = peers::LevelCamera()) {
        const engine::Ray ray = engine::ScreenToWorldRay(camera->View(), ScreenSize(), screen);
        // A ray almost parallel to the plane y = h has no usable crossing and falls through to the
        // design view.
        if (std::abs(ray.direction.y) > 1e-6f) {
            const float t = (h - ray.origin.y) / ray.direction.y;
            return ray.origin + ray.direction * t;
        }
    }
    // No camera: the design view, looking down with the screen's top along -z and its right along -x.
    const glm::vec2 size = ScreenSize();
    // Both axes are divided by the height, so a pixel covers the same distance in x and z. The
    // middle of the bottom edge gives z = 0.5 * 22 = 11.
    const glm::vec2 centred = (screen - size * 0.5f) / size.y;
    constexpr float kDesignSpan = 22;
    return {-centred.x * kDesignSpan, h, centred.y * kDesignSpan};
}

float PuppeBoxScreenFit::FloorTop() const {
    if (!boxBottom) return 0;
    return boxBottom->Position().y + boxBottom->LossyScale().y / 2;
}

// Can be repeated: the width starts again from defaultWidthHalf and the bar is moved by the
// difference from its present place, so earlier fits do not add up.
void PuppeBoxScreenFit::Fit() {
    const int kind = PupeManager::instance ? PupeManager::instance->LoadTp : PupeManager::kMainLine;
    // Measured once, before the first move, so that the inner walls keep the gaps they were laid
    // out with. Without all eight walls FitInnerWalls does nothing.
    if (!innerInsets_ && boxLeft && boxRight && boxUp && boxDown && boxleft2 && boxRight2 && boxUp2 && boxDown2) {
        innerInsets_ =
            glm::vec4(boxleft2->Position().x - boxLeft->Position().x, boxRight2->Position().x - boxRight->Position().x,
                      boxUp2->Position().z - boxUp->Position().z, boxDown2->Position().z - boxDown->Position().z);
    }
    curWidthHalf = defaultWidthHalf * peers::RatioX() / peers::RatioY();
    // Rounded corners or a notch at a side narrow the box with the HUD.
    const engine::PixelRect safe = peers::SafeArea();
    const glm::vec2 screen = ScreenSize();
    if (screen.x > 0 && safe.width > 0 && safe.width < screen.x) curWidthHalf *= safe.width / screen.x;
    FitDepth(kind);
    if (boxLeft) {
        glm::vec3 local = boxLeft->LocalPosition();
        local.x = -curWidthHalf;
        boxLeft->SetLocalPosition(local);
    }
    if (boxRight) {
        glm::vec3 local = boxRight->LocalPosition();
        local.x = curWidthHalf;
        boxRight->SetLocalPosition(local);
    }
    FitWallLengths();
    FitInnerWalls();
    DeriveRanges();
    FitFloor(kind);
    FitBottomPicture();
    FitBar(kind);
    fitDone = true;
}

void PuppeBoxScreenFit::FitBar(int kind) {
    // The slot bar sits in the band under the box, above the tool bar that the HUD keeps at the screen's foot,
    // whatever the window's shape.
    RockStack* bar = RockStack::instance.Get();
    if (!bar || kind == PupeManager::kBoss) return;
    engine::Node* board = bar->GetNode().FindChild("Board");
    const engine::Node& level = board ? *board : bar->GetNode();
    const glm::vec2 top = SafeAnchor("gBoxDown");
    const glm::vec2 bottom = SafeAnchor("screenDown");
    constexpr float kBarBand = 0.35f;
    // With the design anchors at 998.4 and 1280 and no insets, this is 998.4 + 281.6 * 0.35, about
    // 1097 pixels down.
    const glm::vec2 at(top.x, top.y + (bottom.y - top.y) * kBarBand);
    bar->ShiftDepth(ProjectScreen(at, level.Position().y).z - level.Position().z);
    // The temporary stacks stand in the row the risen box leaves, halfway between its near wall and the bar, so that
    // neither covers them.
    if (bar->TempRockSitS.empty() || !bar->TempRockSitS.front()) return;
    const engine::Node& stack = bar->TempRockSitS.front()->GetNode();
    const glm::vec2 row(top.x, (BoxAnchor("gBoxDown").y + at.y) / 2);
    // stackShift is the shift already applied, so taking it off gives the resting depth. For a
    // stack resting at 8 with its row at 9.5, the first lifted fit passes on 1.5, a repeat 0, and
    // the fit after the lift ends -1.5.
    const float shift =
        liftedForStacks ? ProjectScreen(row, stack.Position().y).z - (stack.Position().z - stackShift) : 0.0f;
    bar->ShiftTempDepth(shift - stackShift);
    stackShift = shift;
}

// Refits only when the state changes; a stackLift of zero or less turns the lift off.
void PuppeBoxScreenFit::LiftForStacks(bool lift) {
    if (stackLift <= 0 || lift == liftedForStacks) return;
    liftedForStacks = lift;
    Fit();
}

glm::vec2 PuppeBoxScreenFit::BoxAnchor(const std::string& name) const {
    glm::vec2 at = SafeAnchor(name);
    // Screen y grows downwards, so this raises the anchor. FitDepth gets the same lift for gBoxUp
    // and gBoxDown, which moves the box without changing its length on screen: with the design
    // anchors and stackLift at 0.5, both rise by half of 262.4, or 131.2 pixels.
    if (liftedForStacks) at.y -= stackLift * (SafeAnchor("gBoxUp").y - SafeAnchor("screenUp").y);
    return at;
}

// Pulls the top and bottom anchors inside the safe area and leaves other names alone. On a screen
// 1280 high, a safe area starting at 60 and 1180 high lowers the top anchors by 60 and raises the
// bottom ones by 40.
glm::vec2 PuppeBoxScreenFit::SafeAnchor(const std::string& name) const {
    glm::vec2 at = AnchorScreen(name);
    const engine::PixelRect safe = peers::SafeArea();
    if (safe.width <= 0 || safe.height <= 0) return at;
    const float topInset = static_cast<float>(safe.y);
    const float bottomInset = ScreenSize().y - static_cast<float>(safe.y + safe.height);
    if (name == "gBoxUp" || name == "screenUp") at.y += std::max(topInset, 0.0f);
    if (name == "gBoxDown" || name == "screenDown") at.y -= std::max(bottomInset, 0.0f);
    return at;
}

void PuppeBoxScreenFit::FitDepth(int kind) {
    if (!boxUp || !boxDown) return;
    const float fy = FloorTop();
    // The wall's centre goes half its thickness beyond the anchor's line, so that its inner face
    // stands on the line: an anchor at z = -6.5 and a wall 1 thick give -7.
    const float nearZ = ProjectScreen(BoxAnchor("gBoxUp"), fy).z - boxDown->LossyScale().z / 2;
    const float farZ = ProjectScreen(BoxAnchor("gBoxDown"), fy).z + boxUp->LossyScale().z / 2;
    glm::vec3 nearPos = boxDown->Position();
    glm::vec3 farPos = boxUp->Position();
    if (kind == PupeManager::kGoose) {
        nearPos.z = nearZ + height;
        farPos.z = farZ - height;
    } else {
        nearPos.z = nearZ;
        farPos.z = farZ;
    }
    boxDown->SetPosition(nearPos);
    boxUp->SetPosition(farPos);
    if (kind == PupeManager::kGoose) {
        if (boxLeft) boxLeft->SetLocalEuler({0, 0, rotate});
        if (boxRight) boxRight->SetLocalEuler({0, 0, -rotate});
        boxUp->SetLocalEuler({rotate, 0, 0});
        boxDown->SetLocalEuler({-rotate, 0, 0});
    }
}

void PuppeBoxScreenFit::FitWallLengths() {
    // The walls close the box at its corners whatever its shape: each spans the other pair's distance.
    if (!boxLeft || !boxRight || !boxUp || !boxDown) return;
    const float nearZ = boxDown->Position().z;
    const float farZ = boxUp->Position().z;
    for (engine::Node* side : {boxLeft.Get(), boxRight.Get()}) {
        glm::vec3 scale = side->LocalScale();
        // The extra thickness takes the sides to the end walls' outer faces. Ends at -7 and 7,
        // each 1 thick, give 15, from -7.5 to 7.5. Both ends must already be in place.
        scale.z = farZ - nearZ + boxUp->LossyScale().z;
        side->SetLocalScale(scale);
        glm::vec3 position = side->Position();
        position.z = (nearZ + farZ) / 2;
        side->SetPosition(position);
    }
    const float span = boxRight->Position().x - boxLeft->Position().x + boxLeft->LossyScale().x;
    for (engine::Node* end : {boxUp.Get(), boxDown.Get()}) {
        glm::vec3 scale = end->LocalScale();
        scale.x = span;
        end->SetLocalScale(scale);
    }
}

void PuppeBoxScreenFit::FitInnerWalls() {
    if (!innerInsets_) return;
    const auto follow = [](engine::Node& inner, const engine::Node& outer, int axis, float inset) {
        glm::vec3 position = inner.Position();
        position[axis] = outer.Position()[axis] + inset;
        inner.SetPosition(position);
    };
    constexpr int kX = 0;
    constexpr int kZ = 2;
    follow(*boxleft2, *boxLeft, kX, innerInsets_->x);
    follow(*boxRight2, *boxRight, kX, innerInsets_->y);
    follow(*boxUp2, *boxUp, kZ, innerInsets_->z);
    follow(*boxDown2, *boxDown, kZ, innerInsets_->w);
}

// Builds two sets of limits. The plain ones keep a toy's centre far enough in for the largest half
// size to clear the side walls; the col ones run along the wall centres. A left wall at -3, 1
// thick, with half.x at 0.5 gives xMin = -2 and xMincol = -3.
void PuppeBoxScreenFit::DeriveRanges() {
    const glm::vec3 half = PupeManager::maxPuppetSizeHalf;
    if (boxLeft && boxRight && boxUp && boxDown && boxBottom && boxTop) {
        xMin = boxLeft->Position().x + half.x + boxLeft->LossyScale().x / 2;
        xMax = boxRight->Position().x - half.x - boxRight->LossyScale().x / 2;
        zMin = boxDown->Position().z + half.z + boxDown->LossyScale().z / 2;
        zMax = boxUp->Position().z - half.z - boxUp->LossyScale().z / 2;
        yMin = boxBottom->Position().y + half.y + 0.1f;
        yMax = boxTop->Position().y - half.y - boxTop->LossyScale().y / 2;
        xMincol = boxLeft->Position().x;
        xMaxcol = boxRight->Position().x;
        zMincol = boxDown->Position().z;
        zMaxcol = boxUp->Position().z;
        yMincol = boxBottom->Position().y;
        yMaxcol = boxTop->Position().y;
    }
    areaXZMin = std::min(xMax - xMin, zMax - zMin);
}

void PuppeBoxScreenFit::FitBottomPicture() {
    if (!bottomPicture || !boxLeft || !boxRight || !boxUp || !boxDown || !boxBottom) return;
    const float left = boxLeft->Position().x + boxLeft->LossyScale().x / 2;
    const float right = boxRight->Position().x - boxRight->LossyScale().x / 2;
    const float down = boxDown->Position().z + boxDown->LossyScale().z / 2;
    const float up = boxUp->Position().z - boxUp->LossyScale().z / 2;
    const glm::vec3 floor = boxBottom->LossyScale();
    // Just above the floor's top, as wide and deep as the inside of the walls.
    bottomPicture->SetPosition({(left + right) / 2, FloorTop() + 0.01f, (up + down) / 2});
    glm::vec3 scale = bottomPicture->LocalScale();
    // The size is a share of the floor's scale, so FitFloor must have set that scale first.
    scale.x = floor.x != 0 ? (right - left) / floor.x : 1;
    scale.y = floor.z != 0 ? (up - down) / floor.z : 1;
    bottomPicture->SetLocalScale(scale);
    if (bottomPictureBase) {
        constexpr float kThickness = 0.004f;
        // The base rests on the floor and ends 0.004 above it, below the picture at 0.01, so the
        // two surfaces do not coincide.
        bottomPictureBase->SetPosition({(left + right) / 2, FloorTop() + kThickness / 2, (up + down) / 2});
        bottomPictureBase->SetLocalScale({floor.x != 0 ? (right - left) / floor.x : 1,
                                          floor.y != 0 ? kThickness / floor.y : kThickness,
                                          floor.z != 0 ? (up - down) / floor.z : 1});
    }
}

void PuppeBoxScreenFit::FitFloor(int kind) {
    if (!boxBottom || kind == PupeManager::kGoose) return;
    const float y = boxBottom->Position().y;
    // Takes the raw screen edges, not the safe ones, so the floor also reaches under a notch.
    // World x falls from the screen's left to its right, hence left - right below for a positive
    // scale.
    const float left = Project("screenLeft", y).x;
    const float right = Project("screenRight", y).x;
    const float up = Project("screenUp", y).z;
    const float down = Project("screenDown", y).z;
    boxBottom->SetLocalScale(glm::vec3(left - right, 1, down - up));
    boxBottom->SetPosition({(left + right) / 2, y, (up + down) / 2});
}

glm::vec3 PuppeBoxScreenFit::GetASpherePosOnY(float h) const {
    const float r = Uniform(0, areaXZMin / 2);
    const int degrees = Rng().Range(0, 359);
    const glm::vec3 d =
        glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
    const glm::vec3 floor = boxBottom ? boxBottom->Position() : glm::vec3(0);
    return floor + r * d + glm::vec3(0, std::min(yMin + h, yMax), 0);
}

// Caps y at yMax but leaves a low y as given, whereas GetARandomPosOnYDownZHalf also raises it to
// yMin.
glm::vec3 PuppeBoxScreenFit::GetARandomPosOnY(float y) const {
    return {Uniform(xMin, xMax), std::min(y, yMax), Uniform(zMin, zMax)};
}

glm::vec3 PuppeBoxScreenFit::GetARandomPosOnYDownZHalf(float y) const {
    if (y < yMin) y = yMin;
    if (y > yMax) {
        y = yMax;
        engine::LogInfo("a spawn point above the box is lowered to its top");
    }
    return {Uniform(xMin, xMax), y, Uniform(zMin, zMax)};
}

glm::vec3 PuppeBoxScreenFit::daeGetARandomPosOnY(float y) const {
    if (y < yMin) y = yMin;
    if (y > kGooseCeiling) y = kGooseCeiling;
    // The leaning walls open with height, so the range widens with them: with rotate at 45 and y
    // at 2.5, each side gains 2. Below 0.5 it narrows.
    const float c = (y - 0.5f) * std::tan(glm::radians(rotate));
    return {Uniform(xMin - c, xMax + c), y, Uniform(zMin - c, zMax + c)};
}

glm::vec3 PuppeBoxScreenFit::GetARandomPos(float layer) const {
    return {Uniform(xMin, xMax), std::min(yMin + layer, yMax), Uniform(zMin, zMax)};
}

// The code tells which axis failed, tested in the order x, z, y, or -4 before the first fit.
// Compare the result with 1: the negative codes also convert to true. A point exactly on a limit
// is outside.
int PuppeBoxScreenFit::IsPosInBox(glm::vec3 p) const {
    if (!fitDone) return -4;
    if (!(p.x > xMin && p.x < xMax)) return -3;
    if (!(p.z > zMin && p.z < zMax)) return -2;
    if (!(p.y > yMin && p.y < yMax)) return -1;
    return 1;
}

// Reads the stored col limits, so setDaeColRange changes its answer, while IsPosOut reads the
// outer walls' present places. For both, a point on the limit is still in.
bool PuppeBoxScreenFit::isposOutofBox(glm::vec3 p) const {
    return p.x < xMincol || p.x > xMaxcol || p.z < zMincol || p.z > zMaxcol || p.y < yMincol || p.y > yMaxcol;
}

bool PuppeBoxScreenFit::IsPosOut(glm::vec3 p) const {
    if (!boxLeft || !boxRight || !boxUp || !boxDown || !boxBottom || !boxTop) return false;
    return p.x < boxLeft->Position().x || p.x > boxRight->Position().x || p.z < boxDown->Position().z ||
           p.z > boxUp->Position().z || p.y < boxBottom->Position().y || p.y > boxTop->Position().y;
}

// Height plays no part. With k at 0.5 this is the circle that GetASpherePosOnY draws its radius
// from.
bool PuppeBoxScreenFit::IsPosInRadiusRatio(glm::vec3 p, float k) const {
    const glm::vec3 floor = boxBottom ? boxBottom->Position() : glm::vec3(0);
    return glm::length(glm::vec2(p.x - floor.x, p.z - floor.z)) < areaXZMin * k;
}

void PuppeBoxScreenFit::CloseBoxRound() {
    for (const auto* wall : {&boxLeft, &boxRight, &boxUp, &boxDown, &boxleft2, &boxRight2, &boxUp2, &boxDown2}) {
        if (*wall) (*wall)->SetActive(false);
    }
}

// Moves the col limits to the inner walls. DeriveRanges puts the outer walls back, so this has to
// follow a Fit, including one started by LiftForStacks.
void PuppeBoxScreenFit::setDaeColRange() {
    if (boxleft2) xMincol = boxleft2->Position().x;
    if (boxRight2) xMaxcol = boxRight2->Position().x;
    if (boxDown2) zMincol = boxDown2->Position().z;
    if (boxUp2) zMaxcol = boxUp2->Position().z;
    if (boxBottom) yMincol = boxBottom->Position().y;
    if (boxTop) yMaxcol = boxTop->Position().y;
}

// Rescales a design width: with a default half width of 4 and a present one of 3, 2 becomes 1.5.
float PuppeBoxScreenFit::FitWidth(float v) const {
    return v / defaultWidthHalf * curWidthHalf;
}

// Takes off the full diagonal of the extents, which leaves room for any rotation: (0.3, 0.4, 0)
// costs 0.5.
float PuppeBoxScreenFit::FitWidth(float v, glm::vec3 boundsExtents) const {
    return FitWidth(v) - glm::length(boundsExtents);
}

// Fills puppetPosS with points 2 apart, layer by layer from yMin + 1, spreading from the node's
// own x and z until IsPosInBox refuses. With x limits of -3 and 3 and the centre at 0, a row gets
// 0, -2 and 2. A later Fit does not refresh the list.
engine::Routine PuppeBoxScreenFit::GridBox() {
    const auto fitted = [this] { return fitDone; };
    // Until the fit is done IsPosInBox returns -4, which would end the first layer at once and
    // leave the list empty.
    co_await engine::Until(fitted);
    puppetPosS.clear();
    constexpr float kGrid = 2;
    const glm::vec3 centre = GetNode().Position();
    for (float y = yMin + 1;; y += kGrid) {
        if (IsPosInBox({centre.x, y, centre.z}) != 1) break;
        const auto row = [&](float z) {
            if (IsPosInBox({centre.x, y, z}) != 1) return false;
            puppetPosS.emplace_back(centre.x, y, z);
            for (float x = centre.x - kGrid; IsPosInBox({x, y, z}) == 1; x -= kGrid) puppetPosS.emplace_back(x, y, z);
            for (float x = centre.x + kGrid; IsPosInBox({x, y, z}) == 1; x += kGrid) puppetPosS.emplace_back(x, y, z);
            return true;
        };
        row(centre.z);
        // The condition does the work: row adds the points at z and returns false once its middle
        // point is outside. The middle row is already in, so both loops start one step away from
        // it.
        for (float z = centre.z + kGrid; row(z); z += kGrid) {
        }
        for (float z = centre.z - kGrid; row(z); z -= kGrid) {
        }
    }
}

// The goose funnel.

void puppePipeScreenFit::Start() {
    if (topCol) maxYCol = topCol->Position().y;
    if (bottomCol) minYCol = bottomCol->Position().y;
    maxRadius = 5;
}

glm::vec3 puppePipeScreenFit::GetRandomPositonOnY(float y) const {
    if (y < 0) {
        engine::LogInfo("a funnel spawn below its bottom is raised to it");
        y = 0;
    }
    float g = y;
    if (y > maxGenY) {
        engine::LogInfo("a funnel spawn above its top keeps the top's radius");
        // Only the radius is capped; the point keeps the height it was asked for.
        g = maxGenY;
    }
    // podu is the wall's slope from the horizontal in degrees, so each unit of height adds 1 /
    // tan(podu) to the radius. A bottomRadius of 1, podu at 45 and y at 2 allow up to 3.
    const float r = Uniform(0, bottomRadius + g / std::tan(glm::radians(podu)));
    const int degrees = Rng().Range(0, 360);
    const glm::vec3 d =
        glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
    const glm::vec3 centre = PipeBottomCenter ? PipeBottomCenter->Position() : glm::vec3(0);
    return centre + r * d + glm::vec3(0, y, 0);
}

float puppePipeScreenFit::AxisDistance(glm::vec3 p) const {
    const glm::vec3 centre = PipeBottomCenter ? PipeBottomCenter->Position() : glm::vec3(0);
    return glm::distance(glm::vec3(centre.x, p.y + centre.y, centre.z), p);
}

// Uses the same radius rule as the spawn, and a point on the wall counts as in.
bool puppePipeScreenFit::isPosInPipe(glm::vec3 p) const {
    if (p.y > maxY) return false;
    return AxisDistance(p) <= bottomRadius + p.y / std::tan(glm::radians(podu));
}

// Coarser than isPosInPipe: one radius for the whole height between the two collider nodes. Start
// must have run to set these limits.
bool puppePipeScreenFit::pipeCheckOut(glm::vec3 p) const {
    if (p.y > maxYCol || p.y < minYCol) return true;
    return AxisDistance(p) > maxRadius;
}

void puppePipeScreenFit::closePipe() {
    if (Pipe) Pipe->SetActive(false);
}

}  // namespace Tandu::Game
