/*
 * Guards the calls that other code makes through the shared table of roads: an installed road is
 * forwarded to, an empty one is logged by name. The table is a single process-wide instance that
 * owners fill at run time, so whether a call works depends on its road having been assigned
 * earlier.
 */
#include "shell/ShellServices.h"

#include "engine/core/Log.h"

namespace Tandu::Game {

namespace {
void Missing(std::string_view road) {
    engine::LogError("the shell's road '{}' is not installed", road);
}
}  // namespace

ShellServices& ShellServices::Get() {
    static ShellServices services;
    return services;
}

// An empty road yields an already rejected promise, so callers meet it in the same `Catch` as a
// failed request.
engine::Promise<std::string> ShellServices::RequestData(std::int32_t protocol, std::string dataJson) {
    auto& road = Get().requestData;
    if (!road) {
        Missing("requestData");
        return engine::Promise<std::string>::Rejected("the business client is not installed");
    }
    return road(protocol, std::move(dataJson));
}

void ShellServices::SetProgress(int percent, bool animate) {
    // Returning the void call ends the function here, so `Missing` is reached only when the road
    // is empty.
    if (auto& road = Get().setProgress) return road(percent, animate);
    Missing("setProgress");
}

void ShellServices::ShowStartupError(const std::string& message, std::function<void()> retry) {
    if (auto& road = Get().showStartupError) return road(message, std::move(retry));
    Missing("showStartupError");
}

void ShellServices::CloseLoading() {
    if (auto& road = Get().closeLoading) return road();
    Missing("closeLoading");
}

void ShellServices::Toast(const std::string& text, float seconds) {
    if (auto& road = Get().toast) return road(text, seconds);
    Missing("toast");
}

}  // namespace Tandu::Game
