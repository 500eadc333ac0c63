#pragma once

#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"

/// A developer scene's trial of the highlight mask: it opens a panel and over it the highlight view, whose hole
/// follows the panel's node at `target` once both are open; each tap on the hole or beside it shows as a toast.
class DevHighlightTrial : public engine::Behaviour {
public:
    std::string panel;
    /// The path of the followed node inside the panel's view.
    std::string target;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, panel, target)

    /// Where the last tap fell: on the hole (true) or beside it (false); empty before the first.
    const std::optional<bool>& lastTap() const { return _lastTap; }

    void Start() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool _following = false;
    std::optional<bool> _lastTap;
    engine::ListenerId _tapListener = 0;
};
