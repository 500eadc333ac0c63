/*
 * Wraps the GL objects the render passes share: linked programs, offscreen targets, whole-target
 * copies and an error check. A Program compiles and links in its constructor and deletes itself,
 * while a Target is a plain struct whose owner calls Create and Destroy. Failures to compile, link
 * or complete a framebuffer are thrown as runtime errors with GL's own message or code. Create,
 * Bind and BlitTarget all leave a framebuffer bound, so callers bind their own target before
 * drawing.
 */
#include "engine/render/detail/Gl.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace engine::render {
namespace {

// Returns a shader the caller must delete; on failure it is deleted here, after its log has been
// read.
GLuint Compile(const char* name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed byte keeps the text terminated, even when the driver reports a log
        // length of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(
            fmt::format("shader {} ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
    }
    return shader;
}

}  // namespace

Program::Program(const char* name, const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // The linked program no longer needs the shader objects; being attached, they are freed along
    // with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        throw std::runtime_error(fmt::format("shader {} does not link: {}", name, log));
    }
}

Program::~Program() {
    // A default-constructed program has id 0 and owns nothing.
    if (id_) glDeleteProgram(id_);
}

// A name the linker dropped or never saw gives -1, which is cached too, and GL ignores uniforms
// set at -1. The Set overloads write to the program in use, so Use must come first.
GLint Program::Uniform(const char* name) {
    auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return found->second;
    GLint location = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

// Destroying first lets a live target be created again at another size. Samples of 0 or 1 both
// give textures that shaders can read; 2 or more give renderbuffers, which must be resolved by a
// blit before they can be sampled.
void Target::Create(glm::ivec2 newSize, int newSamples, GLenum format, bool withDepth) {
    Destroy();
    size = newSize;
    samples = newSamples;
    // A new stencil holds whatever the memory held.
    stencilMarked = withDepth;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (samples > 1) {
        glGenRenderbuffers(1, &colourRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colourRenderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourRenderbuffer);
    } else {
        glGenTextures(1, &colourTexture);
        glBindTexture(GL_TEXTURE_2D, colourTexture);
        glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    }
    if (withDepth && samples <= 1) {
        glGenTextures(1, &depthTexture);
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, size.x, size.y);
        // Depth formats cannot be filtered linearly without a comparison mode; the texture would
        // count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    } else if (withDepth) {
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    }
    // When this throws, the names made so far stay in the members, so Destroy can still release
    // them.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(fmt::format("an offscreen target of {}x{} with {} samples is incomplete (0x{:x})",
                                             size.x, size.y, samples, status));
    }
}

// Zeroing the names makes a second call do nothing. The size and samples keep their old values, so
// whether a target is live shows in `framebuffer`, not in `size`.
void Target::Destroy() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colourTexture) glDeleteTextures(1, &colourTexture);
    if (colourRenderbuffer) glDeleteRenderbuffers(1, &colourRenderbuffer);
    if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    if (depthTexture) glDeleteTextures(1, &depthTexture);
    framebuffer = colourTexture = colourRenderbuffer = depthStencil = depthTexture = 0;
}

void Target::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport is not part of the framebuffer, so without this the last target's size would
    // still apply.
    glViewport(0, 0, size.x, size.y);
}

// GL holds an error until it is read, so the cause may lie well before the step named in `where`.
void CheckGl(const char* where) {
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) throw std::runtime_error(fmt::format("GL error 0x{:x} in {}", error, where));
}

void BlitTarget(const Target& from, GLuint toFramebuffer, glm::ivec2 toSize, GLbitfield mask) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toFramebuffer);
    bool scaled = from.size != toSize;
    // GL rejects linear filtering once the mask includes depth or stencil. A colour copy from
    // 1280x720 to 1920x1080 is therefore smoothed, while the same copy with the depth bit added
    // uses nearest.
    glBlitFramebuffer(0, 0, from.size.x, from.size.y, 0, 0, toSize.x, toSize.y, mask,
                      scaled && mask == GL_COLOR_BUFFER_BIT ? GL_LINEAR : GL_NEAREST);
    // Binds the destination for reading as well, so `from` is no longer bound on return.
    glBindFramebuffer(GL_FRAMEBUFFER, toFramebuffer);
}

}  // namespace engine::render
