#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "framework/events/EngineEvents.h"

namespace Qv::RDCenter::Vista {

/// What the window system asks of an animation player: names in a fixed order, play by name, completion when a
/// clip stops.
class IAnimatePlayer {
public:
    virtual ~IAnimatePlayer() = default;
    /// Raised with the player and the name of the animation that completed.
    virtual EngineEvent_EngineObject_String<IAnimatePlayer>& onPlayComplete() = 0;
    /// The object the player plays for; a view sets itself.
    virtual engine::Object* mandator() const = 0;
    virtual void setMandator(const engine::Object* mandator) = 0;
    virtual bool isPlaying() const = 0;
    virtual bool IsPlaying(const std::string& key) const = 0;
    virtual bool CanPlay(const std::string& key) const = 0;
    virtual bool Play(const std::string& key) = 0;
    /// Absent outside the list.
    virtual std::optional<std::string> GetAnimateNameAt(int index) = 0;
    virtual std::vector<std::string> GetAllAnimateNames() const = 0;
};

}  // namespace Qv::RDCenter::Vista
