/*
 * Scales the brightness, saturation and contrast of a finished picture in a compute shader. Apply
 * first has Prepare build the program and a work texture of the picture's size, then dispatches
 * the kernel from picture to work texture and blits the result back. Program and work texture are
 * kept between calls, and a failed build switches the pass off for the life of the object.
 */
#include "engine/render/detail/ColourAdjust.h"

#include <string>

#include <GLES3/gl31.h>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

// Must equal local_size_x and local_size_y in the kernel, or the dispatch covers the wrong area.
constexpr int kGroupSize = 8;

const char* const kKernel = R"(#version 310 es
layout(local_size_x = 8, local_size_y = 8) in;
uniform highp sampler2D _Sour;
layout(rgba8, binding = 0) writeonly uniform highp image2D _Result;
uniform float _Bright;
uniform float _Saturate;
uniform float _Constrast;
void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    ivec2 size = textureSize(_Sour, 0);
    if (p.x >= size.x || p.y >= size.y) return;
    vec4 c = texelFetch(_Sour, p, 0);
    vec3 colour = c.rgb * _Bright;
    float luminance = dot(colour, vec3(0.2125, 0.7154, 0.0721));
    colour = mix(vec3(luminance), colour, _Saturate);
    colour = mix(vec3(0.5), colour, _Constrast);
    imageStore(_Result, p, vec4(clamp(colour, 0.0, 1.0), c.a));
}
)";

unsigned BuildKernel() {
    const GLuint shader = glCreateShader(GL_COMPUTE_SHADER);
    if (!shader) return 0;
    glShaderSource(shader, 1, &kKernel, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        LogError("the colour adjustment does not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    // Still attached, the shader is only marked here and goes when the program is deleted.
    glDeleteShader(shader);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

ColourAdjust::~ColourAdjust() {
    if (workFramebuffer_) glDeleteFramebuffers(1, &workFramebuffer_);
    if (work_) glDeleteTextures(1, &work_);
    if (program_) glDeleteProgram(program_);
}

// On success work_ and workFramebuffer_ match `size`. It changes the texture and framebuffer
// bindings when it makes them anew.
bool ColourAdjust::Prepare(glm::ivec2 size) {
    if (unavailable_) return false;
    if (!program_) {
        GLint major = 0, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        if (major * 10 + minor < 31 || !(program_ = BuildKernel())) {
            // Empties GL's error flags, so that a later CheckGl does not throw for this failed
            // attempt.
            while (glGetError() != GL_NO_ERROR) {
            }
            LogError("ComputeShader missing!!");
            // Remembered so that later calls neither build nor log again.
            unavailable_ = true;
            return false;
        }
    }
    if (size == size_ && work_) return true;
    // Immutable storage cannot be resized, so a new size takes a new texture.
    if (workFramebuffer_) glDeleteFramebuffers(1, &workFramebuffer_);
    if (work_) glDeleteTextures(1, &work_);
    // Images that a kernel writes must have an immutable format.
    glGenTextures(1, &work_);
    glBindTexture(GL_TEXTURE_2D, work_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &workFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, workFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, work_, 0);
    size_ = size;
    return true;
}

// A multisampled target has no colourTexture and is turned away here with false.
bool ColourAdjust::Apply(const Target& target, float bright, float saturate, float contrast) {
    if (!target.colourTexture || target.size.x <= 0 || target.size.y <= 0 || !Prepare(target.size)) return false;
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.colourTexture);
    glUniform1i(glGetUniformLocation(program_, "_Sour"), 0);
    glUniform1f(glGetUniformLocation(program_, "_Bright"), bright);
    glUniform1f(glGetUniformLocation(program_, "_Saturate"), saturate);
    glUniform1f(glGetUniformLocation(program_, "_Constrast"), contrast);
    glBindImageTexture(0, work_, 0, GL_FALSE, 0, GL_WRITE_ONLY, GL_RGBA8);
    // Rounds up to whole groups: a width of 1921 gives 241 groups, or 1928 columns, and the kernel
    // returns early for the 7 beyond the edge.
    glDispatchCompute(static_cast<GLuint>((target.size.x + kGroupSize - 1) / kGroupSize),
                      static_cast<GLuint>((target.size.y + kGroupSize - 1) / kGroupSize), 1);
    // Without the barrier the blit could read the work image before the kernel's writes arrive.
    glMemoryBarrier(GL_FRAMEBUFFER_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, workFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    return true;
}

}  // namespace engine::render
