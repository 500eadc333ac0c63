/*
 * Plays clips by name through a clip player and raises an event when each stops. Play puts the
 * name on a watch list, and OnUpdate polls that list, removes the names that no longer play and
 * reports them. The const queries look the player up without storing it; engineAnimation stores
 * what it finds.
 */
#include "ui/vista/AnimationAgent.h"

#include "engine/scene/ComponentTypes.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(AnimationAgent)

engine::ClipPlayer* AnimationAgent::Found() const {
    // The assigned player wins; otherwise the children are searched again on each call until
    // engineAnimation has filled the handle.
    if (engine::ClipPlayer* player = m_Animation.Get()) return player;
    return GetNode().FindInChildren<engine::ClipPlayer>(true);
}

engine::ClipPlayer* AnimationAgent::engineAnimation() {
    if (!m_Animation) m_Animation = Found();
    return m_Animation.Get();
}

bool AnimationAgent::isPlaying() const {
    const engine::ClipPlayer* player = Found();
    return player && player->IsPlaying();
}

bool AnimationAgent::IsPlaying(const std::string& key) const {
    const engine::ClipPlayer* player = Found();
    return player && player->IsPlaying(key);
}

bool AnimationAgent::CanPlay(const std::string& key) const {
    const engine::ClipPlayer* player = Found();
    if (!player) return false;
    for (const std::string& clip : player->clips) {
        if (clip == key) return true;
    }
    return false;
}

bool AnimationAgent::Play(const std::string& key) {
    // Three cases return false, but an empty key or a missing player leaves nothing on the watch
    // list, so no completion follows them.
    if (key.empty()) return false;
    engine::ClipPlayer* player = engineAnimation();
    if (!player) return false;
    // Watched even when the clip is missing: it then reports complete on the next update.
    _playingClips.push_back(key);
    if (!CanPlay(key)) return false;
    player->Play(key);
    return true;
}

std::optional<std::string> AnimationAgent::GetAnimateNameAt(int index) {
    // An index outside the cached list refreshes it once, in case the player has gained clips, and
    // is then tested again. An index within it is answered from the cache without asking the
    // player.
    if (!m_ClipNames || index < 0 || index >= static_cast<int>(m_ClipNames->size())) {
        m_ClipNames = GetAllAnimateNames();
    }
    if (index < 0 || index >= static_cast<int>(m_ClipNames->size())) return std::nullopt;
    return (*m_ClipNames)[static_cast<std::size_t>(index)];
}

std::vector<std::string> AnimationAgent::GetAllAnimateNames() const {
    const engine::ClipPlayer* player = Found();
    return player ? player->clips : std::vector<std::string>{};
}

void AnimationAgent::OnUpdate() {
    if (_playingClips.empty() || !Found()) return;
    // Walks backwards so that erasing does not shift entries still to be visited. Listeners may
    // change the list during Raise, hence the bounds test and the name copied and erased
    // beforehand. With [a, b] and b finished, a listener that plays c leaves [a, c]; c sits at
    // index 1, the walk goes on to 0, and c waits for the next update.
    for (std::size_t i = _playingClips.size(); i-- > 0;) {
        if (i >= _playingClips.size() || IsPlaying(_playingClips[i])) continue;
        const std::string name = _playingClips[i];
        _playingClips.erase(_playingClips.begin() + static_cast<std::ptrdiff_t>(i));
        m_OnPlayComplete.Raise(*this, name);
    }
}

void AnimationAgent::OnDestroy() {
    mandator_ = nullptr;
    _playingClips.clear();
    m_OnPlayComplete.Clear();
}

}  // namespace Qv::RDCenter::Vista
