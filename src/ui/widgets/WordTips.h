#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace Qv::RDCenter {
class PoolGameObj;
}

/// A floating word.
class WordTip : public engine::Behaviour {
public:
    engine::Handle<engine::Text> text;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, text)
    void Show(const std::string& val);
};

/// Shows pooled floating words in a level for a while. The first live copy is the one manager.
class WordTipManager : public engine::Behaviour {
public:
    static inline engine::Handle<WordTipManager> instance;
    engine::Handle<engine::Node> tipPrefab;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, tipPrefab)

    /// The level scene controller's object pool; the level sets it when its controller is made.
    static inline std::function<Qv::RDCenter::PoolGameObj*()> levelPool;

    void Show(const std::string& val, float duration, const glm::vec3& pos);
    void Show(float duration, const glm::vec3& pos);

    void OnCreate() override;

private:
    engine::Handle<engine::Node> Take(float duration, const glm::vec3& pos, engine::Handle<engine::Node>& taken);
    engine::Routine HideAfter(engine::Handle<engine::Node> tip, float duration);
};

/// A blocking mask that the waiting messages of the message bus show and hide; the last message wins.
class WaittingTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> maskGo;
    /// Not used by the widget.
    engine::Handle<engine::Node> waitGo;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, maskGo, waitGo)

    void Start() override;
    void OnDestroy() override;

private:
    void OnShow(const std::any&);
    void OnHide(const std::any&);
};
