/*
 * Draws a frame as ordered passes into an offscreen scene target or into render textures, then
 * finishes the picture, shows it on a window and can read it back as an image. The public methods
 * are thin: GL objects, settings and counters live in `State`, which the passes share.
 * `BeginFrame` clears the scene, each `Draw` binds and clears its target through `BindTarget` and
 * ends in `FinishTarget`, and `EndFrame` resolves, composes, lays the optional effects and
 * presents. The finished picture may stay smaller than the logical size, so code that needs it at
 * full size goes through `FinalPicture`. Passes drawn outside a frame throw.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GpuContext.h"
#include "engine/render/detail/CameraPairOutline.h"
#include "engine/render/detail/ColourAdjust.h"
#include "engine/render/detail/DepthComposite.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/MeshDrawer.h"
#include "engine/render/detail/ParticleGeometry.h"
#include "engine/render/detail/QuadDrawer.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/TextureTable.h"

namespace engine {

using render::PassTarget;
using render::Program;
using render::Target;

namespace {

constexpr int kBytesPerPixel = 4;
// Bloom is blurred at a quarter of the logical size: wide glow for little work.
constexpr int kBloomDivisor = 4;
// Each round is one blur across and one down, so two rounds make four passes.
constexpr int kBlurRounds = 2;
// The floor for `renderScale`: a setting of 0.1 still draws at a quarter of the logical size.
constexpr float kSmallestScale = 0.25f;
constexpr int kSmallShadowMap = 512;

/// An offscreen target that cameras draw into: multisampled drawing, resolved into a texture for sampling.
struct RenderTexture {
    // Passes draw here and depth stays here; `resolved` holds colour only.
    Target drawn;
    Target resolved;
    // The entry in the texture table that lets quads sample `resolved` like any other picture.
    TextureId colour;
};

// Turns a wanted sample count into one the driver has: 4 on a driver whose most is 2 gives 2. A
// wish of 0 or 1 gives 0, the plain case, which the rest of the code tells by `samples <= 1`.
GLint SamplesFor(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return wanted > 1 ? std::min<GLint>(wanted, most) : 0;
}

// Clears what the camera asks for, inside its viewport only. It works on whichever framebuffer is
// bound, so `target` must be bound first; the parameter only supplies the size.
void ClearAsCamera(const Camera& camera, const Target& target) {
    GLbitfield mask = 0;
    if (camera.clearColour) {
        const glm::vec4& c = camera.clearColourValue;
        glClearColor(c.r, c.g, c.b, c.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) {
        // A depth clear writes nothing while depth writes are off, and an earlier pass may have
        // left them off.
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // The stencil is cleared by the quad passes whose masks need it clean.
    if (mask == 0) return;
    // Clears obey the scissor, which keeps them inside the camera's viewport.
    ScreenRect view = ViewportPixels(camera, glm::vec2(target.size));
    glEnable(GL_SCISSOR_TEST);
    // The viewport counts from the top and GL from the bottom, so y is turned over: in a target
    // 100 high, a view at y 10 with height 30 starts at 100 - 10 - 30 = 60.
    glScissor(static_cast<GLint>(view.x), static_cast<GLint>(target.size.y - view.y - view.height),
              static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
    glClear(mask);
    // Left on, the scissor would also cut the drawing that follows.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// Fields a step does not name keep the defaults of `RenderQuality`, so High and Medium have
// shadows with a map of 1024.
RenderQuality QualityFor(QualityLevel level) {
    // Multisampling costs per triangle in software drawing, so below the top step edges are smoothed after.
    switch (level) {
        case QualityLevel::High:
            return {.renderScale = 1.0f, .msaaSamples = 4, .edgeSmoothing = false, .bloom = true};
        case QualityLevel::Medium:
            return {.renderScale = 0.85f, .msaaSamples = 0, .edgeSmoothing = true, .bloom = true};
        case QualityLevel::Low:
            return {.renderScale = 0.7f,
                    .msaaSamples = 0,
                    .edgeSmoothing = true,
                    .bloom = false,
                    .shadowMapSize = kSmallShadowMap};
        case QualityLevel::Lowest:
            return {.renderScale = 0.5f,
                    .msaaSamples = 0,
                    .edgeSmoothing = false,
                    .bloom = false,
                    .shadows = false,
                    .shadowMapSize = kSmallShadowMap};
    }
    // Reached only by a value outside the enumerators; it gives the default quality.
    return {};
}

struct Renderer::State {
    GpuContext& context;
    glm::ivec2 logicalSize;
    render::TextureTable textures;
    render::MeshDrawer meshes;
    // Built from `textures`, so it must stay declared after it: members are initialised in the
    // order of declaration.
    render::QuadDrawer quads{textures};
    std::unordered_map<std::uint32_t, RenderTexture> renderTextures;
    // Ids count up and are not handed out again when a render texture goes, so an old id finds
    // nothing instead of a newer texture.
    std::uint32_t nextRenderTexture = 1;
    RenderQuality quality;
    BloomSettings bloom;
    RenderStats stats;
    Target scene;     // Multisampled, at the scaled size.
    Target resolved;  // The scene resolved, at the scaled size.
    Target final;     // The finished picture at the logical size.
    /// Where the last frame's finished picture is: `final`, or a smaller target that is scaled into `final`
    /// only when something reads it there. A window is shown straight from the smaller one.
    const Target* picture = &final;
    render::ColourAdjust colourAdjust;
    ColourAdjustSettings adjust;
    int adjustedFrames = 0;
    render::CameraPairOutline pairOutline;
    CameraPairOutlineSettings outline;
    int outlinedFrames = 0;
    render::DepthComposite depthComposite;
    DepthCompositeSettings depthLaid;
    int compositedFrames = 0;
    Target bloomA, bloomB;
    Program bright{"bright pass", render::shaders::kFullscreenVertex, render::shaders::kBrightFragment};
    Program blur{"blur", render::shaders::kFullscreenVertex, render::shaders::kBlurFragment};
    /// Finishing programs by whether they smooth, glow and finish at the drawn size, built when first asked.
    std::unique_ptr<Program> composites[2][2][2];
    bool inFrame = false;

    explicit State(GpuContext& gpu) : context(gpu), logicalSize(gpu.LogicalSize()) {}

    // Frees the GL objects by explicit `Destroy` calls, so the context must still be open when the
    // renderer goes. A new `Target` member has to be added to the list here.
    ~State() {
        for (auto& [id, texture] : renderTextures) {
            texture.drawn.Destroy();
            texture.resolved.Destroy();
        }
        for (Target* target : {&scene, &resolved, &final, &bloomA, &bloomB}) target->Destroy();
    }

    /// The targets stand for `quality` and the logical size.
    bool targetsMade = false;

    // The size the scene is drawn at: a logical 1920x1080 at 0.85 gives 1632x918. The lower bound
    // of one pixel keeps a tiny logical size from rounding to zero.
    glm::ivec2 ScaledSize() const {
        float scale = std::clamp(quality.renderScale, kSmallestScale, 1.0f);
        return glm::max(glm::ivec2(glm::round(glm::vec2(logicalSize) * scale)), glm::ivec2(1));
    }

    // Makes the five screen targets for the current quality. Only `scene` gets samples and depth;
    // `final` and the bloom pair follow the logical size, so 1920x1080 blurs at 480x270 at every
    // step. `picture` points at members of this struct, not at GL objects, so it stays a valid
    // pointer when they are made again. Render textures are not touched.
    void CreateTargets() {
        targetsMade = true;
        glm::ivec2 size = ScaledSize();
        scene.Create(size, SamplesFor(quality.msaaSamples), GL_RGBA8, true);
        resolved.Create(size, 0, GL_RGBA8, false);
        final.Create(logicalSize, 0, GL_RGBA8, false);
        glm::ivec2 bloomSize = glm::max(logicalSize / kBloomDivisor, glm::ivec2(1));
        bloomA.Create(bloomSize, 0, GL_RGBA8, false);
        bloomB.Create(bloomSize, 0, GL_RGBA8, false);
    }

    // Chooses, binds and clears the target of a pass. The clear happens on every pass, so a second
    // pass with the same clearing camera wipes what the first drew in its viewport; cameras that
    // add to a picture must have their clear flags off.
    PassTarget BindTarget(const Camera& camera) {
        if (!inFrame) throw std::runtime_error("a pass was drawn outside a frame: BeginFrame comes first");
        PassTarget pass;
        if (camera.target) {
            auto found = renderTextures.find(camera.target.value);
            if (found == renderTextures.end()) {
                throw std::runtime_error(
                    fmt::format("a camera draws into render texture {}, which does not exist", camera.target.value));
            }
            // A pointer into the map stays valid when other render textures are added, but not
            // once this one is destroyed.
            pass.target = &found->second.drawn;
            pass.layoutSize = glm::vec2(found->second.drawn.size);
        } else {
            pass.target = &scene;
            // Asked for only when the scene has single samples and a depth texture; passes into
            // render textures keep the default.
            pass.lightAfter = scene.samples <= 1 && scene.depthTexture != 0;
            // Target pixels for each logical one: 1632 / 1920 = 0.85 at the Medium step. Passes
            // lay out in logical units whatever the scale.
            pass.pixelScale = static_cast<float>(scene.size.x) / static_cast<float>(logicalSize.x);
            pass.layoutSize = glm::vec2(logicalSize);
        }
        pass.target->Bind();
        ClearAsCamera(camera, *pass.target);
        return pass;
    }

    /// Render textures are sampled from their resolved copy, so each pass into one ends with a resolve.
    void FinishTarget(const Camera& camera) {
        if (!camera.target) return;
        // The lookup cannot fail here, since `BindTarget` has already found the same id or thrown.
        RenderTexture& texture = renderTextures.at(camera.target.value);
        render::BlitTarget(texture.drawn, texture.resolved.framebuffer, texture.resolved.size);
    }

    // Draws one triangle with `program` over the whole of `into`. Callers bind the textures and
    // set the uniforms first. Depth test and blending are turned off so that the result replaces
    // what was there, and they stay off afterwards.
    void FullscreenPass(Program& program, const Target& into) {
        into.Bind();
        program.Use();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    /// Finishes the picture: a plain copy, or a pass that smooths edges and adds bloom. The picture is left at the
    /// drawn size when nothing else needs it larger; `FinalPicture` scales it when asked.
    void Compose() {
        // Smoothing is meant for single samples only; a multisampled scene has its edges done by
        // the resolve.
        bool smooth = quality.edgeSmoothing && scene.samples <= 1;
        const Target& drawn = Drawn();
        if (!quality.bloom && !smooth) {
            // The Lowest step ends here: nothing is copied, and `picture` is the half-size scene
            // itself.
            picture = &drawn;
            return;
        }
        if (quality.bloom) Bloom();
        // Smoothing alone runs at the drawn size, which is smaller than the picture at the lower steps; the
        // resolved target is free for it when nothing is multisampled.
        const bool smoothSmaller = !quality.bloom && scene.samples <= 1 && drawn.size != final.size;
        // With a logical 1920x1080, Low smooths its 1344x756 scene into `resolved` and leaves the
        // picture there. Medium has bloom, so it is enlarged into `final` by the same pass that
        // smooths and adds the glow.
        const Target& into = smoothSmaller ? resolved : final;
        const bool sameSize = into.size == drawn.size;
        // A separate program for each combination, kept once built, so the first frame with a new
        // combination pays for compiling it.
        std::unique_ptr<Program>& built = composites[smooth ? 1 : 0][quality.bloom ? 1 : 0][sameSize ? 1 : 0];
        if (!built) {
            built = std::make_unique<Program>("composite", render::shaders::kFullscreenVertex,
                                              render::shaders::CompositeFragment(smooth, quality.bloom, sameSize));
        }
        Program& composite = *built;
        composite.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, drawn.colourTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, bloomA.colourTexture);
        composite.Set("uScene", 0);
        composite.Set("uBloom", 1);
        // Without bloom, `bloomA` may hold an old glow; an intensity of 0 goes with it.
        composite.Set("uIntensity", quality.bloom ? bloom.intensity : 0.0f);
        // The step between neighbouring pixels of the source, not of `into`, since the source is
        // what gets sampled.
        composite.Set("uTexel", 1.0f / glm::vec2(drawn.size));
        FullscreenPass(composite, into);
        picture = &into;
        // Leaves unit 0 active again, which `Bloom` and other code that binds a texture without
        // choosing a unit can build on.
        glActiveTexture(GL_TEXTURE0);
    }

    /// The finished picture at the logical size, scaled into `final` first if it was left smaller.
    const Target& FinalPicture() {
        if (picture != &final) {
            render::BlitTarget(*picture, final.framebuffer, final.size);
            // Moving `picture` matters as much as the copy: effects are then laid on `final`, the
            // window shows them, and a later call does not scale the bare picture over them.
            picture = &final;
        }
        return final;
    }

    void LayPairOutline() {
        if (!outline.enabled) return;
        const auto source = renderTextures.find(outline.source.value);
        if (source == renderTextures.end()) return;
        // Reads the resolved colour, which `FinishTarget` refreshed after the last pass into the
        // source.
        pairOutline.Apply(FinalPicture(), source->second.resolved.colourTexture, outline.colour, outline.width);
        ++outlinedFrames;
    }

    void LayDepthComposite() {
        if (!depthLaid.enabled) return;
        const auto source = renderTextures.find(depthLaid.depthSource.value);
        if (source == renderTextures.end()) return;
        // Takes `drawn` rather than `resolved`, because only the drawn target is made with depth.
        depthComposite.Keep(source->second.drawn);
        // Counts the frame only when the pass reports that it ran.
        if (depthComposite.Apply(FinalPicture(), textures.Get(depthLaid.colour).id)) ++compositedFrames;
    }

    /// The scene's picture as a texture: the scene itself when it is not multisampled, else its resolved copy.
    const Target& Drawn() const { return scene.samples > 1 ? resolved : scene; }

    // Puts the blurred bright parts of the scene into `bloomA`, where `Compose` reads them. The
    // two targets take turns, since a texture must not be sampled while it is drawn into: each
    // round goes from A to B across, then from B to A down, and so ends in A. With two rounds this
    // adds five draw calls. The scene must be resolved beforehand.
    void Bloom() {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Drawn().colourTexture);
        bright.Use();
        bright.Set("uScene", 0);
        bright.Set("uThreshold", bloom.threshold);
        FullscreenPass(bright, bloomA);
        glm::vec2 texel = 1.0f / glm::vec2(bloomA.size);
        for (int round = 0; round < kBlurRounds; ++round) {
            blur.Use();
            blur.Set("uSource", 0);
            glBindTexture(GL_TEXTURE_2D, bloomA.colourTexture);
            blur.Set("uStep", glm::vec2(texel.x, 0));
            FullscreenPass(blur, bloomB);
            glBindTexture(GL_TEXTURE_2D, bloomB.colourTexture);
            blur.Set("uStep", glm::vec2(0, texel.y));
            FullscreenPass(blur, bloomA);
        }
    }

    /// Shows the logical picture as large as the window allows, keeping its shape, with black bars.
    void PresentToWindow() {
        glm::ivec2 drawable = context.DrawableSize();
        // The smaller ratio makes the whole picture fit: 1920x1080 in a window of 960x800 gives
        // min(0.5, 0.74) = 0.5, so 960x540 is shown, 130 pixels from the top and bottom.
        float fit = std::min(static_cast<float>(drawable.x) / static_cast<float>(logicalSize.x),
                             static_cast<float>(drawable.y) / static_cast<float>(logicalSize.y));
        glm::ivec2 shown = glm::ivec2(glm::vec2(logicalSize) * fit);
        glm::ivec2 offset = (drawable - shown) / 2;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawable.x, drawable.y);
        glClearColor(0, 0, 0, 1);
        // Clears the whole window, so the bars hold no remains of earlier frames.
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, picture->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // GL cannot scale while it resolves samples. `picture` is never a multisampled target,
        // because `Compose` takes the scene itself only when it has single samples.
        glBlitFramebuffer(0, 0, picture->size.x, picture->size.y, offset.x, offset.y, offset.x + shown.x,
                          offset.y + shown.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        context.Present();
    }
};

// The first targets are made for the default quality, which equals
// `QualityFor(QualityLevel::High)`, so setting that step straight afterwards makes nothing again.
Renderer::Renderer(GpuContext& context) : state_(std::make_unique<State>(context)) {
    state_->CreateTargets();
}

// Defined here because `State` is complete only in this file, and the `unique_ptr` needs the whole
// type to delete it.
Renderer::~Renderer() = default;

MeshId Renderer::UploadMesh(const MeshData& mesh) {
    return state_->meshes.Upload(mesh);
}

void Renderer::DestroyMesh(MeshId mesh) {
    state_->meshes.Destroy(mesh);
}

TextureId Renderer::UploadTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    // GL reads exactly width x height x 4 bytes from the pointer, 24 for a 2x3 picture, so a
    // shorter span would be read past its end. The cast comes first so that the product is not
    // computed in `int`.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * kBytesPerPixel) {
        throw std::runtime_error(
            fmt::format("a texture of {}x{} needs {} bytes, not {}", width, height, width * height * 4, rgba.size()));
    }
    render::TextureEntry entry;
    entry.size = {width, height};
    entry.id = render::UploadRgba(width, height, rgba.data());
    entry.bytes = render::TextureBytes(entry.size, kBytesPerPixel, true);
    return state_->textures.Add(entry);
}

TextureId Renderer::UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage) {
    if (width <= 0 || height <= 0 || coverage.size() != static_cast<std::size_t>(width) * height) {
        throw std::runtime_error(fmt::format("a coverage texture of {}x{} needs {} bytes, not {}", width, height,
                                             width * height, coverage.size()));
    }
    render::TextureEntry entry;
    entry.size = {width, height};
    entry.id = render::UploadCoverage(width, height, coverage.data());
    entry.bytes = render::TextureBytes(entry.size, 1, true);
    return state_->textures.Add(entry);
}

TextureId Renderer::UploadTexture(const Bitmap& image) {
    return UploadTexture(image.width, image.height, image.rgba);
}

TextureId Renderer::LoadTexture(const std::string& path) {
    return UploadTexture(ReadPng(path));
}

TextureId Renderer::LoadTextureWhenDrawn(const std::string& path, bool mipmaps) {
    // The overload with an error code answers false instead of throwing, so a missing file, a
    // folder and an unreadable path all give the one message below.
    if (std::error_code error; !std::filesystem::is_regular_file(path, error))
        throw std::runtime_error("cannot read the picture " + path);
    // Only the file and the mipmap wish are noted; there is no GL texture or size until the
    // picture is read.
    render::TextureEntry entry;
    entry.file = path;
    entry.mipmaps = mipmaps;
    return state_->textures.Add(entry);
}

std::size_t Renderer::TextureBytes() const {
    return state_->textures.ResidentBytes();
}

RenderCounts Renderer::Counts() const {
    return {.textures = state_->textures.Count(),
            .uploadedTextures = state_->textures.UploadedCount(),
            .textureBytes = state_->textures.ResidentBytes(),
            .pictureBytes = state_->textures.PictureBytes(),
            .meshes = state_->meshes.Count(),
            .renderTextures = state_->renderTextures.size()};
}

void Renderer::SetPictureBudget(std::size_t bytes) {
    state_->textures.SetPictureBudget(bytes);
}

bool Renderer::PrepareTexture(TextureId texture) {
    return state_->textures.Prepare(texture);
}

void Renderer::DestroyTexture(TextureId texture) {
    // A render texture's colour goes with the render texture. A picture that waits for its file is not read for this.
    const render::TextureEntry* entry = state_->textures.Find(texture);
    if (!entry || !entry->owned) return;
    state_->textures.Remove(texture);
}

RenderTextureId Renderer::CreateRenderTexture(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        throw std::runtime_error(fmt::format("cannot make a render texture of {}x{}", size.x, size.y));
    }
    RenderTexture texture;
    // Uses the sample count of the quality at this moment. `SetQuality` does not make render
    // textures again, so one made at High keeps its samples after a step down.
    texture.drawn.Create(size, SamplesFor(state_->quality.msaaSamples), GL_RGBA8, true);
    texture.resolved.Create(size, 0, GL_RGBA8, false);
    texture.colour = state_->textures.Add({texture.resolved.colourTexture, size, true, false});
    std::uint32_t id = state_->nextRenderTexture++;
    state_->renderTextures.emplace(id, texture);
    return RenderTextureId{id};
}

void Renderer::DestroyRenderTexture(RenderTextureId target) {
    auto found = state_->renderTextures.find(target.value);
    if (found == state_->renderTextures.end()) return;
    // The table entry goes before the GL texture it names, so no quad can look up a deleted
    // texture. An unknown id was already ignored above, which makes a second call harmless.
    state_->textures.Remove(found->second.colour);
    found->second.drawn.Destroy();
    found->second.resolved.Destroy();
    state_->renderTextures.erase(found);
}

TextureId Renderer::ColourOf(RenderTextureId target) const {
    auto found = state_->renderTextures.find(target.value);
    // An unknown or destroyed render texture gives the empty id rather than an error.
    return found == state_->renderTextures.end() ? TextureId{} : found->second.colour;
}

// Call it between frames: new targets do not carry over what the old ones held, so passes already
// drawn into the scene would be lost.
void Renderer::SetQuality(const RenderQuality& quality) {
    // The targets are made again only for a quality that changed: each level's end and each scene's glow setting
    // asks again, and a driver that draws in software keeps what a freed target held.
    if (state_->targetsMade && state_->quality == quality) return;
    state_->quality = quality;
    state_->CreateTargets();
}

const RenderQuality& Renderer::Quality() const {
    return state_->quality;
}

void Renderer::SetBloom(const BloomSettings& bloom) {
    // Threshold and intensity are read when the frame is composed, so no target has to be made
    // again; whether there is bloom at all is up to the quality.
    state_->bloom = bloom;
}

void Renderer::BeginFrame(glm::vec4 clearColour) {
    state_->stats = {};
    state_->textures.BeginFrame();
    state_->inFrame = true;
    state_->scene.Bind();
    // Clears obey the write masks, so both are opened in case the last pass of the previous frame
    // left one closed.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Records that the stencil is clean, so this must stay together with the clear above.
    state_->scene.stencilMarked = false;
}

void Renderer::Draw(const MeshPass& pass) {
    PassTarget target = state_->BindTarget(pass.camera);
    state_->meshes.Draw(pass, target, state_->quality, state_->stats);
    state_->FinishTarget(pass.camera);
}

void Renderer::Draw(const QuadPass& pass) {
    // Returns before the target is bound, so a pass without a batch does not even do its camera's
    // clear.
    if (!pass.batch) return;
    PassTarget target = state_->BindTarget(pass.camera);
    glm::mat4 transform;
    if (pass.worldSpace) {
        ScreenRect view = ViewportPixels(pass.camera, glm::vec2(target.target->size));
        glViewport(static_cast<GLint>(view.x), static_cast<GLint>(target.target->size.y - view.y - view.height),
                   static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
        transform = WorldToClip(pass.camera, view.width / view.height);
    } else {
        // A pass may bring its own layout size: 1920 wide on a target 960 wide gives a pixel scale
        // of 0.5. A size of zero keeps the one from `BindTarget`.
        if (pass.layoutSize.x > 0 && pass.layoutSize.y > 0) {
            target.layoutSize = pass.layoutSize;
            target.pixelScale = static_cast<float>(target.target->size.x) / pass.layoutSize.x;
        }
        // Pixels from the top left of the layout size, whatever the target's own resolution.
        transform = glm::ortho(0.0f, target.layoutSize.x, target.layoutSize.y, 0.0f, -1.0f, 1.0f);
    }
    // Depth counts only for quads placed in the world, and not when the camera brings its own
    // `clipFromWorld` matrix.
    const bool depthTest = pass.worldSpace && !pass.camera.clipFromWorld;
    state_->quads.Draw(*pass.batch, transform, target, depthTest, state_->stats, pass.clip);
    state_->FinishTarget(pass.camera);
}

void Renderer::Draw(const ParticlePass& pass) {
    PassTarget target = state_->BindTarget(pass.camera);
    ScreenRect view = ViewportPixels(pass.camera, glm::vec2(target.target->size));
    glViewport(static_cast<GLint>(view.x), static_cast<GLint>(target.target->size.y - view.y - view.height),
               static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
    glm::mat4 transform = WorldToClip(pass.camera, view.width / view.height);
    // The particles become plain quads on the processor, so they are drawn by the quad drawer,
    // under the same depth rule as world quads.
    std::vector<Quad> quads = render::ParticleQuads(pass);
    state_->quads.DrawLoose(quads, transform, pass.blend, !pass.camera.clipFromWorld, state_->stats, pass.clip);
    state_->FinishTarget(pass.camera);
}

// The order counts. The resolve comes first, since `Compose` samples the resolved copy of a
// multisampled scene; then the depth composite, the outline above it, and last the colour
// adjustment, which therefore changes both.
void Renderer::EndFrame() {
    State& s = *state_;
    s.inFrame = false;
    // Without multisampling the scene is sampled as it is, sparing a copy of the whole picture.
    if (s.scene.samples > 1) render::BlitTarget(s.scene, s.resolved.framebuffer, s.resolved.size);
    s.Compose();
    s.LayDepthComposite();
    s.LayPairOutline();
    if (s.adjust.enabled &&
        s.colourAdjust.Apply(s.FinalPicture(), s.adjust.bright, s.adjust.saturate, s.adjust.contrast))
        ++s.adjustedFrames;
    // Other surfaces show nothing; their picture waits for `ReadPixels`.
    if (s.context.Kind() == SurfaceKind::Window) s.PresentToWindow();
    render::CheckGl("end of frame");
}

void Renderer::SetColourAdjust(const ColourAdjustSettings& adjust) {
    // Only stored here and read in `EndFrame`, so the last value set before the frame ends counts
    // for the whole frame. The outline and depth composite settings work the same way.
    state_->adjust = adjust;
}
int Renderer::ColourAdjustedFrames() const {
    return state_->adjustedFrames;
}

void Renderer::SetCameraPairOutline(const CameraPairOutlineSettings& outline) {
    state_->outline = outline;
}
int Renderer::CameraPairOutlinedFrames() const {
    return state_->outlinedFrames;
}

void Renderer::SetDepthComposite(const DepthCompositeSettings& composite) {
    state_->depthLaid = composite;
}
int Renderer::DepthCompositedFrames() const {
    return state_->compositedFrames;
}

// Gives the picture with its effects, scaled up to the logical size if it was left smaller.
// `glReadPixels` waits for the drawing to finish, so this is costly within a running game.
Bitmap Renderer::ReadPixels() {
    const Target& final = state_->FinalPicture();
    Bitmap image;
    image.width = final.size.x;
    image.height = final.size.y;
    std::size_t row = static_cast<std::size_t>(image.width) * kBytesPerPixel;
    std::vector<std::uint8_t> upsideDown(row * image.height);
    // Bound after `FinalPicture`, whose scaling may change the bound framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, final.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL counts rows from the bottom; images count from the top.
    image.rgba.resize(upsideDown.size());
    for (int y = 0; y < image.height; ++y) {
        // With three rows, row 0 of the image comes from row 2, row 1 from itself and row 2 from
        // row 0.
        std::copy_n(upsideDown.data() + row * (image.height - 1 - y), row, image.rgba.data() + row * y);
    }
    return image;
}

glm::ivec2 Renderer::LogicalSize() const {
    return state_->logicalSize;
}

const RenderStats& Renderer::Stats() const {
    return state_->stats;
}

}  // namespace engine
