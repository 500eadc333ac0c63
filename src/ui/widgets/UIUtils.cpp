/*
 * Closes windows by layer, punches and resizes nodes, draws random points inside shapes and picks
 * the text pattern for a duration. The helpers keep no state of their own: windows come from
 * QvVista and random numbers from the current world, so the point helpers need a world to exist.
 */
#include "ui/widgets/UIUtils.h"

#include <cmath>

#include "engine/animation/Tweens.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kHoursPerDay = 24;

float Uniform(float low, float high) {
    return engine::World::Current().GetRandom().Range(low, high);
}

constexpr glm::vec3 kPunch{0.2f, 0.2f, 0};
constexpr float kPunchSeconds = 0.1f;
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 0;

}  // namespace

void UIUtils::CloseAllViewAtLayer(const std::string& layer, const std::set<std::string>& ignore) {
    using Qv::RDCenter::Vista::QvVista;
    const auto windows = QvVista::GetPanelUIWindowList("*", layer);
    if (!windows) return;
    // Keys first: closing changes the list.
    std::vector<std::string> keys;
    // Two windows that share a key put it in the list twice, which makes two close calls.
    for (const auto* window : *windows) keys.push_back(window->GetFixName());
    for (const std::string& key : keys)
        if (!ignore.contains(key)) QvVista::ClosePanelUIWindow(key);
}

void UIUtils::CloseAllViewOnNormalLayerExceptMainPanel(const std::string& viewName) {
    CloseAllViewAtLayer(Qv::RDCenter::Vista::QvVista::LayerName::Normal,
                        {std::string(UIPanelName::MainPanel), viewName});
}

void UIUtils::PunchScale(engine::Node& obj) {
    // The completion runs after this call has returned, so it holds a handle and tests it rather
    // than keeping the reference.
    engine::Handle<engine::Node> node(&obj);
    engine::tweens::PunchScale(node, kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity)->OnComplete([node] {
        if (node) node->SetLocalScale(1.0f);
    });
}

void UIUtils::sizeAdaption(engine::Node& transform, float adaption, ImageScaleSizeType modelType) {
    auto* rect = transform.Find<engine::UiRect>();
    if (!rect) return;
    const float w = rect->sizeDelta.x;
    const float h = rect->sizeDelta.y;
    if (w == 0 || h == 0) return;
    // Auto fits the longer side, and a square goes by height: 200 by 100 with an adaption of 50
    // becomes 50 by 25.
    if (modelType == ImageScaleSizeType::Auto)
        modelType = w > h ? ImageScaleSizeType::Width : ImageScaleSizeType::Height;
    if (modelType == ImageScaleSizeType::Height) rect->sizeDelta = {w * adaption / h, adaption};
    if (modelType == ImageScaleSizeType::Width) rect->sizeDelta = {adaption, h * adaption / w};
}

glm::vec2 UIUtils::InTriangle(const Triangle& triangle) {
    const float u = Uniform(0, 1);
    const float v = Uniform(0, 1);
    // The root evens out the density; using u directly would crowd points near corner a. The three
    // weights add up to 1: u 0.25 and v 0.5 give 0.5, 0.25 and 0.25.
    const float s = std::sqrt(u);
    return triangle.a * (1 - s) + triangle.b * s * (1 - v) + triangle.c * s * v;
}

glm::vec2 UIUtils::InCircle(const Circle& circle) {
    // Drawn as a squared distance and rooted below, which spreads points evenly over the area: a
    // radius of 9 reaches 3 from the centre.
    const float d = Uniform(0, circle.radius);
    const float angle = Uniform(0, kTwoPi);
    return circle.center + std::sqrt(d) * glm::vec2(std::cos(angle), std::sin(angle));
}

TimeUtil::MinuteAndSecond TimeUtil::GetMinuteAndSecond(std::int64_t time) {
    const int h = static_cast<int>(time / kSecondsPerHour % kHoursPerDay);
    const int m = static_cast<int>(time % kSecondsPerHour / kSecondsPerMinute);
    const int s = static_cast<int>(time % kSecondsPerMinute);
    // At most two units are shown, and a second unit of zero is left out: 3725 gives 1 hour 2
    // minutes and loses its 5 seconds, 125 gives 2 minutes 5 seconds, 120 just 2 minutes.
    if (h > 0) return m > 0 ? MinuteAndSecond{"{0}小时{1}分钟", h, m} : MinuteAndSecond{"{0}小时", h, 0};
    if (m > 0) return s > 0 ? MinuteAndSecond{"{0}分钟{1}秒", m, s} : MinuteAndSecond{"{0}分钟", m, 0};
    return {"{0}秒", s == 0 ? 1 : s, 0};
}
