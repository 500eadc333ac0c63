#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Behaviour.h"
#include "ui/vista/IAnimatePlayer.h"

namespace Qv::RDCenter::Vista {

/// The animation player of views: plays the clips of the engine's clip player by name and reports each played clip
/// complete on the first frame on which it no longer plays.
class AnimationAgent : public engine::Behaviour, public IAnimatePlayer {
public:
    /// The clip player played; found on the node or below it when unset.
    engine::Handle<engine::ClipPlayer> m_Animation;
    ENGINE_DERIVED_FIELDS(Behaviour, m_Animation)

    engine::ClipPlayer* engineAnimation();

    EngineEvent_EngineObject_String<IAnimatePlayer>& onPlayComplete() override { return m_OnPlayComplete; }
    engine::Object* mandator() const override { return mandator_.Get(); }
    void setMandator(const engine::Object* mandator) override { mandator_ = mandator; }
    bool isPlaying() const override;
    bool IsPlaying(const std::string& key) const override;
    bool CanPlay(const std::string& key) const override;
    bool Play(const std::string& key) override;
    std::optional<std::string> GetAnimateNameAt(int index) override;
    std::vector<std::string> GetAllAnimateNames() const override;

    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::ClipPlayer* Found() const;

    std::optional<std::vector<std::string>> m_ClipNames;
    EngineEvent_EngineObject_String<IAnimatePlayer> m_OnPlayComplete;
    engine::Handle<engine::Object> mandator_;
    std::vector<std::string> _playingClips;
};

}  // namespace Qv::RDCenter::Vista
