/*
 * Moves a token along `points` with jump tweens, tracking its place by index. Init sets the state;
 * Move2Next and Jump2Sea then pick a target and pass it to JumpTo, which starts the tween and
 * advances the index when it completes. Start a further jump from `onCompleted`, since until then
 * the index still names the old point.
 */
#include "meta/events/HundredTreasurePlayer.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

ENGINE_COMPONENT(HundredTreasurePlayer)

namespace {

void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

glm::vec3 HundredTreasurePlayer::Scatter() const {
    engine::Random& random = engine::World::Current().GetRandom();
    const float x = static_cast<float>(random.Range(-20, 20));
    const float y = static_cast<float>(random.Range(-20, 20));
    return {x, y, 0};
}

void HundredTreasurePlayer::Init(int curIndex, const std::string& name, std::vector<glm::vec3> ps,
                                 std::vector<glm::vec3> jumps) {
    playerName = name;
    CurPosIndex = curIndex;
    points = std::move(ps);
    jumpPs = std::move(jumps);
    // An index outside the path leaves the node where it is but is still kept: after -1, Move2Next
    // heads for points[0].
    if (CurPosIndex >= 0 && CurPosIndex < static_cast<int>(points.size()))
        GetNode().SetLocalPosition(points[static_cast<std::size_t>(CurPosIndex)] + Scatter());
}

void HundredTreasurePlayer::JumpTo(glm::vec3 point, std::function<void()> onCompleted) {
    // The index moves on when the token lands, as the path's next step begins there.
    const engine::Handle<HundredTreasurePlayer> self(this);
    engine::tweens::Jump(engine::Handle<engine::Node>(&GetNode()), point, jumpPower, numJumps, duration)
        ->OnComplete([self, done = std::move(onCompleted)] {
            // The component may be gone when the tween completes: the index is then left alone,
            // but `done` still runs.
            if (self) ++self->CurPosIndex;
            Call(done);
        });
}

void HundredTreasurePlayer::Move2Next(std::function<void()> onCompleted) {
    const int next = CurPosIndex + 1;
    if (next >= static_cast<int>(points.size())) {
        engine::LogWarning("已经是最后一个了,直接取消");
        // The callback runs without a jump too, so a caller waiting on it goes on.
        return Call(onCompleted);
    }
    JumpTo(points[static_cast<std::size_t>(next)] + Scatter(), std::move(onCompleted));
}

void HundredTreasurePlayer::Jump2Sea(std::function<void()> onCompleted) {
    if (CurPosIndex < 0 || CurPosIndex >= static_cast<int>(jumpPs.size())) {
        engine::LogWarning("the token {} has no sea point at {}", playerName, CurPosIndex);
        return Call(onCompleted);
    }
    JumpTo(jumpPs[static_cast<std::size_t>(CurPosIndex)], std::move(onCompleted));
}
