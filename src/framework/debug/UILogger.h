#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "framework/debug/ITextSink.h"

namespace Qv::RDCenter {

/// An on-screen log: the last few thousand characters of debug lines, shown in a text element.
class UILogger : public engine::Behaviour {
public:
    /// Where the buffer is trimmed, and how much goes.
    static constexpr std::size_t kTrimAt = 5000;
    static constexpr std::size_t kTrimmed = 3000;

    /// The first live logger, or null.
    static UILogger* Instance();
    /// The prefix of every line; the local records set it at start-up.
    static inline std::string versionPrefix;

    void Log(std::string_view str);
    void Turn(bool val);
    const std::string& Buffer() const { return stringBuilder; }

    bool isOn = true;
    /// Set on the component: logging and switching do nothing.
    bool forbid = false;
    /// The text element; when not set, the first one on this object or below it, inactive ones included.
    engine::Handle<engine::Component> text;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, isOn, forbid, text)

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Prepare();
    void Show();
    static void Trim(std::string& buffer);
    friend class UILogerRell;

    static inline engine::Handle<UILogger> instance;
    std::string stringBuilder;
};

/// The developer log buffer, flushed into the on-screen log on request.
class UILogerRell {
public:
    std::string ver;

    void Log(std::string_view str);
    /// Passes the whole buffer to the on-screen log as one line and clears it, when a logger exists.
    void Print();

private:
    std::string stringBuilder;
};

}  // namespace Qv::RDCenter
