/*
 * Remembers where one camera drew something and later lets a colour texture show only there. Keep
 * copies the target's depth into a texture of its own, then packs it into the colour image kept_.
 * Apply unpacks that image and blends the given texture over another picture, so Keep has to run
 * first. The copies are remade only when the size of the drawn target changes.
 */
#include "engine/render/detail/DepthComposite.h"

#include "engine/render/detail/Shaders.h"

namespace engine::render {
namespace {

// Depth into colour: 24 bits spread over three channels, so a far plane of 1 stays apart from what lies near it.
const char* const kPackFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform highp sampler2D _Depth;
out vec4 fragColour;
void main() {
    float depth = texture(_Depth, vUv).r;
    vec3 enc = fract(depth * vec3(1.0, 255.0, 65025.0));
    enc -= enc.yzz * vec3(1.0 / 255.0, 1.0 / 255.0, 0.0);
    fragColour = depth >= 1.0 ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(enc, 1.0);
}
)";

// Reverses the packing: a depth of 0.5 is packed as about (0.498, 0.498, 0.5), and the dot product
// brings back 0.5. Untouched pixels hold (1, 0, 0), which gives 1 and so no cover. Any depth from
// 0.9999 up counts as nothing drawn.
const char* const kCompositeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D _Depth1;
uniform sampler2D _ColTex;
out vec4 fragColour;
void main() {
    vec3 enc = texture(_Depth1, vUv).rgb;
    float depth = dot(enc, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0));
    vec4 colour = texture(_ColTex, vUv);
    float covered = depth < 0.9999 ? 1.0 : 0.0;
    fragColour = vec4(colour.rgb, colour.a * covered);
}
)";

}  // namespace

DepthComposite::~DepthComposite() {
    if (depthFramebuffer_) glDeleteFramebuffers(1, &depthFramebuffer_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
    // Target has no destructor, so its GL objects must be released by hand.
    kept_.Destroy();
}

void DepthComposite::MakeDepthCopy(glm::ivec2 size) {
    if (depthFramebuffer_) glDeleteFramebuffers(1, &depthFramebuffer_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
    depthSize_ = size;
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    // GL copies depth only between equal formats, and this is the one Target::Create gives its
    // depth buffers.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, size.x, size.y);
    // Depth is read point by point and repeats at the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenFramebuffers(1, &depthFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    kept_.Create(size, 0, GL_RGBA8, false);
    glBindTexture(GL_TEXTURE_2D, kept_.colourTexture);
    // Target::Create chose linear filtering, but blending packed channels of neighbouring pixels
    // would unpack to depths that were never drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    CheckGl("depth copy");
}

// Returning early leaves the image kept from the last successful call in place.
void DepthComposite::Keep(const Target& drawn) {
    if ((!drawn.depthStencil && !drawn.depthTexture) || drawn.size.x <= 0 || drawn.size.y <= 0) return;
    if (drawn.size != depthSize_) MakeDepthCopy(drawn.size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFramebuffer_);
    // The blit also resolves a multisampled depth renderbuffer, which the pack shader could not
    // sample. Such a resolve needs equal rectangles on both sides.
    glBlitFramebuffer(0, 0, drawn.size.x, drawn.size.y, 0, 0, drawn.size.x, drawn.size.y,
                      GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    if (!pack_) pack_ = std::make_unique<Program>("depth pack", shaders::kFullscreenVertex, kPackFragment);
    kept_.Bind();
    glViewport(0, 0, kept_.size.x, kept_.size.y);
    pack_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    pack_->Set("_Depth", 0);
    glDisable(GL_DEPTH_TEST);
    // Packed channels are digits of one number and must be written unmixed.
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The framebuffer of kept_ is 0 until Keep has made it, which is how a call before the first Keep
// is recognised.
bool DepthComposite::Apply(const Target& onto, GLuint colour) {
    if (!kept_.framebuffer || onto.size.x <= 0 || onto.size.y <= 0) return false;
    if (!composite_) {
        composite_ = std::make_unique<Program>("depth composite", shaders::kFullscreenVertex, kCompositeFragment);
    }
    onto.Bind();
    glViewport(0, 0, onto.size.x, onto.size.y);
    composite_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, kept_.colourTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, colour);
    composite_->Set("_Depth1", 0);
    composite_->Set("_ColTex", 1);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Where nothing was drawn the source alpha is 0, so the picture's colour stays; its alpha is
    // kept everywhere.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    // Leaves unit 0 active, so that later binds which name no unit, like those in Target::Create,
    // do not land on unit 1.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

}  // namespace engine::render
