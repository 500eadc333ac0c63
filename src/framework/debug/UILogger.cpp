/*
 * Keeps one live logger, gathers debug lines in a buffer that is cut from the front, and writes
 * the whole buffer to a text sink each time it is shown. Logging and switching look the sink up
 * first, so both work before `Start` has run. A separate developer buffer collects lines on its
 * own and hands them over as one entry.
 */
#include "framework/debug/UILogger.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "framework/debug/ADebug.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(UILogger)

namespace {
constexpr std::string_view kLineEnd = "    ";
}

UILogger* UILogger::Instance() {
    return instance.Get();
}

void UILogger::OnCreate() {
    if (UILogger* existing = instance.Get(); existing && existing != this) {
        CustDebug::Log(GetNode().Name() + " log 存在UILogger@" + existing->GetNode().Name());
        // The later logger removes itself and the first stays registered; no member may be touched
        // after this call, hence the return.
        engine::DestroyNow(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<UILogger>(this);
}

void UILogger::OnDestroy() {
    // A duplicate being destroyed must not unregister the first logger.
    if (instance.Get() == this) instance = {};
}

void UILogger::Start() {
    Prepare();
    if (engine::Component* shown = text.Get()) shown->GetNode().SetActive(isOn);
}

void UILogger::Prepare() {
    if (text) return;
    for (ITextSink* sink : GetNode().FindAllInChildren<ITextSink>(true)) {
        // `ITextSink` is not a component type, so this casts across; a sink that is no component
        // yields null and the search goes on.
        text = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(sink));
        if (text) return;
    }
}

void UILogger::Trim(std::string& buffer) {
    // Drops the oldest text, one cut per call: 5100 bytes become 2100.
    if (buffer.size() >= kTrimAt) buffer.erase(0, kTrimmed);
}

void UILogger::Show() {
    if (auto* sink = dynamic_cast<ITextSink*>(text.Get())) sink->SetText(stringBuilder);
}

void UILogger::Log(std::string_view str) {
    Prepare();
    if (forbid) return;
    stringBuilder += versionPrefix;
    stringBuilder += str;
    stringBuilder += kLineEnd;
    Trim(stringBuilder);
    if (isOn) Show();
}

void UILogger::Turn(bool val) {
    Prepare();
    if (forbid) return;
    isOn = val;
    if (engine::Component* shown = text.Get()) shown->GetNode().SetActive(val);
    if (!val) return;
    stringBuilder += "Turnlog ";
    Show();
}

void UILogerRell::Log(std::string_view str) {
    stringBuilder += str;
    stringBuilder += kLineEnd;
    UILogger::Trim(stringBuilder);
}

void UILogerRell::Print() {
    UILogger* logger = UILogger::Instance();
    if (!logger || stringBuilder.empty()) return;
    logger->Log(stringBuilder);
    stringBuilder.clear();
}

}  // namespace Qv::RDCenter
