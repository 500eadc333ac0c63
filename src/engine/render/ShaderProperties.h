#pragma once

#include <string_view>

namespace engine {

/// Shader properties by number: each name gets one number for the whole run, the first time it is asked for. The
/// mesh pass has one property of its own, "_Color", the tint of a drawn model (`ModelRenderer::tint`).
struct ShaderProperties {
    static constexpr std::string_view kColorName = "_Color";
    /// The number of "_Color".
    static constexpr int kColor = 0;
    /// The drawables' clip: "_ClipRect" is a rectangle in the world's xy plane (lowest x, lowest y, highest x,
    /// highest y) outside which nothing of the drawable shows while "_UseClipRect" is 1 (`SceneDrawable::Clip`).
    static constexpr std::string_view kClipRectName = "_ClipRect";
    static constexpr std::string_view kUseClipRectName = "_UseClipRect";

    /// Any thread may ask.
    static int PropertyToID(std::string_view name);
};

}  // namespace engine
