#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

/// How a GpuContext shows what is drawn.
enum class SurfaceKind {
    Window,    ///< A real, resizable window on the display.
    Headless,  ///< No window: an offscreen surface, for the driver and for tests.
};

/// The GL ES 3 context and the surface it draws on. Only one may be open at a time. Opening fails with a
/// std::runtime_error whose text says in one line what is missing (no display, no GL ES 3).
class GpuContext {
public:
    GpuContext(SurfaceKind kind, glm::ivec2 size, const std::string& title = "Tandu");
    ~GpuContext();
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;

    SurfaceKind Kind() const;
    /// The size the surface was opened with: the logical screen size that everything is laid out in.
    glm::ivec2 LogicalSize() const;
    /// The size of the window's drawable now, in pixels; the logical size when headless.
    glm::ivec2 DrawableSize() const;
    /// Shows the window's back buffer. Does nothing when headless.
    void Present();
    /// Renderer and version, for the log.
    std::string Description() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
