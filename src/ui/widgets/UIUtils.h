#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/scene/Node.h"

/// Three points of a triangle to scatter in.
struct Triangle {
    glm::vec2 a{0}, b{0}, c{0};
    Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) : a(a), b(b), c(c) {}
};

/// A circle to scatter in; `radius` holds the square of the scatter distance.
struct Circle {
    glm::vec2 center{0};
    float radius = 0;
    Circle(glm::vec2 center, float radius) : center(center), radius(radius) {}
};

/// Which side a resize keeps to the size it is given.
enum class ImageScaleSizeType { Auto = 1, Width = 2, Height = 3 };

/// Small geometry helpers that panels and reward shows share.
struct UIUtils {
    /// Closes, for every window on the layer whose key is not ignored, the newest window of that key. An unknown
    /// layer closes nothing.
    static void CloseAllViewAtLayer(const std::string& layer, const std::set<std::string>& ignore);
    /// Everything on "Normal" but the main panel and the named view.
    static void CloseAllViewOnNormalLayerExceptMainPanel(const std::string& viewName = "");
    /// A short punch of the local scale, which then settles on 1.
    static void PunchScale(engine::Node& obj);
    /// Resizes the node's rectangle so that one side becomes `adaption`, keeping its aspect. A rectangle with a zero
    /// side has no aspect to keep and is left alone.
    static void sizeAdaption(engine::Node& transform, float adaption, ImageScaleSizeType modelType);
    /// A point uniform over the triangle's area.
    static glm::vec2 InTriangle(const Triangle& triangle);
    /// A point within √radius of the centre.
    static glm::vec2 InCircle(const Circle& circle);
};

/// Text forms of durations.
struct TimeUtil {
    /// The localisable pattern and its numbers for a span of whole seconds; days are dropped.
    struct MinuteAndSecond {
        std::string pattern;
        int first = 0;
        int second = 0;
    };
    static MinuteAndSecond GetMinuteAndSecond(std::int64_t time);
};
