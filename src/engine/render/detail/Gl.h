#pragma once

// GL helpers for the renderer's own .cpp files; never include this from a public header.

#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace engine::render {

/// A linked shader program with its uniform locations looked up once.
class Program {
public:
    Program() = default;
    Program(const char* name, const std::string& vertexSource, const std::string& fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);
    void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
    void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
    void Set(const char* name, glm::vec2 value) { glUniform2f(Uniform(name), value.x, value.y); }
    void Set(const char* name, glm::vec3 value) { glUniform3f(Uniform(name), value.x, value.y, value.z); }
    void Set(const char* name, glm::vec4 value) { glUniform4f(Uniform(name), value.x, value.y, value.z, value.w); }
    void Set(const char* name, const glm::mat4& value) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &value[0][0]); }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

/// A framebuffer with a colour texture or multisampled colour renderbuffer, and a depth-stencil buffer.
struct Target {
    glm::ivec2 size{0};
    int samples = 0;
    GLuint framebuffer = 0;
    GLuint colourTexture = 0;       ///< When not multisampled.
    GLuint colourRenderbuffer = 0;  ///< When multisampled.
    GLuint depthStencil = 0;        ///< When multisampled.
    GLuint depthTexture = 0;        ///< When not multisampled, so that depth can be read back.
    /// Whether masks may have left marks in the stencil since it was last cleared. Clearing the stencil alone
    /// rewrites every depth value beside it, so passes clear it only when a mask needs it clean and it may not be.
    mutable bool stencilMarked = false;

    /// `format` is a sized colour format; `withDepth` adds a depth-stencil buffer.
    void Create(glm::ivec2 newSize, int newSamples, GLenum format, bool withDepth);
    void Destroy();
    void Bind() const;
};

/// Throws with the GL error code if GL reported one since the last call; `where` names the step.
void CheckGl(const char* where);
/// Copies a whole target into another, scaled; linear filtering when sizes differ and neither is multisampled.
void BlitTarget(const Target& from, GLuint toFramebuffer, glm::ivec2 toSize, GLbitfield mask = GL_COLOR_BUFFER_BIT);

}  // namespace engine::render
