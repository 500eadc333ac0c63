#include "engine/render/detail/MeshDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/detail/Shaders.h"

namespace engine::render {
namespace {

enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColour = 3,
    kModel = 4,  // Four columns: 4 to 7.
    kTint = 8,
    kFlags = 9,
};
constexpr int kModelColumns = 4;

/// The per-instance data as the shaders read it.
struct GpuInstance {
    glm::mat4 model;
    glm::vec4 tint;
    std::uint32_t flags;
};

// Polygon offset in the shadow pass, against acne on faces at a grazing angle to the light.
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 4.0f;
// How far along the normal a shadow lookup moves, in shadow map texels.
constexpr float kNormalOffsetTexels = 1.5f;
// The light stands this many scene radii from the centre of the scene.
constexpr float kLightDistance = 2.0f;

void SetInstanceAttributes(std::size_t firstInstance, bool withTintAndFlags) {
    const auto base = firstInstance * sizeof(GpuInstance);
    for (int column = 0; column < kModelColumns; ++column) {
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              reinterpret_cast<const void*>(base + sizeof(glm::vec4) * column));
    }
    if (!withTintAndFlags) return;
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          reinterpret_cast<const void*>(base + offsetof(GpuInstance, tint)));
    glVertexAttribIPointer(kFlags, 1, GL_UNSIGNED_INT, sizeof(GpuInstance),
                           reinterpret_cast<const void*>(base + offsetof(GpuInstance, flags)));
}

void EnableInstanceAttributes(bool withTintAndFlags) {
    for (int column = 0; column < kModelColumns; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribDivisor(kModel + column, 1);
    }
    if (!withTintAndFlags) return;
    glEnableVertexAttribArray(kTint);
    glVertexAttribDivisor(kTint, 1);
    glEnableVertexAttribArray(kFlags);
    glVertexAttribDivisor(kFlags, 1);
}

// Instances drawn before a pass is handed over to the drawing threads in part.
constexpr std::size_t kInstancesABatch = 20;

// Pixels of slack around the outline's region, for rounding.
constexpr float kOutlineMargin = 2;
// The widest outline, in drawn pixels, that the row search can measure.
constexpr float kWidestOutline = 250;

void Scissor(glm::vec4 bounds, float grow) {
    glm::ivec2 low = glm::ivec2(glm::floor(glm::vec2(bounds.x, bounds.y) - grow));
    glm::ivec2 high = glm::ivec2(glm::ceil(glm::vec2(bounds.z, bounds.w) + grow));
    low = glm::max(low, glm::ivec2(0));
    glScissor(low.x, low.y, std::max(0, high.x - low.x), std::max(0, high.y - low.y));
}

/// Hashes the bytes of a value into a running FNV-1a hash.
void HashBytes(std::uint64_t& hash, const void* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
}

/// What the shadow map depends on: the casters, where they are, and the light's box.
std::uint64_t ShadowKey(const std::vector<const MeshInstance*>& casters, const glm::mat4& lightViewProjection) {
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    std::uint64_t hash = kOffsetBasis;
    HashBytes(hash, &lightViewProjection, sizeof lightViewProjection);
    for (const MeshInstance* caster : casters) {
        HashBytes(hash, &caster->mesh.value, sizeof caster->mesh.value);
        HashBytes(hash, &caster->model, sizeof caster->model);
    }
    // Zero stands for "nothing drawn yet".
    return hash == 0 ? 1 : hash;
}

/// The matrix with its depth row fitted so that the instances' bounds fill most of the depth range. Left as it is
/// when a corner lies behind the eye, where no fit holds.
glm::mat4 FitDepth(glm::mat4 clipFromWorld, const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes,
                   const std::vector<glm::mat4>& models) {
    // Keeps a margin inside the range, so that rounding never clips the nearest or farthest face.
    constexpr float kRangeUsed = 0.9f;
    float low = 1e30f, high = -1e30f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& [boxMin, boxMax] = boxes[i];
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                                  (corner & 4) ? boxMax.z : boxMin.z);
            const glm::vec4 clip = clipFromWorld * models[i] * glm::vec4(local, 1);
            if (clip.w <= 0) return clipFromWorld;
            low = std::min(low, clip.z / clip.w);
            high = std::max(high, clip.z / clip.w);
        }
    }
    if (low > high) return clipFromWorld;
    const float middle = (low + high) / 2;
    const float scale = kRangeUsed / std::max((high - low) / 2, 1e-6f);
    // Depth z / w becomes (z / w - middle) * scale: the depth row less `middle` times the w row, scaled.
    for (int column = 0; column < 4; ++column) {
        clipFromWorld[column][2] = (clipFromWorld[column][2] - middle * clipFromWorld[column][3]) * scale;
    }
    return clipFromWorld;
}

void SetViewport(const Camera& camera, const Target& target) {
    ScreenRect view = ViewportPixels(camera, glm::vec2(target.size));
    glViewport(static_cast<GLint>(view.x), static_cast<GLint>(target.size.y - view.y - view.height),
               static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
}

}  // namespace

struct MeshDrawer::GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLuint coarseVao = 0, coarseBuffer = 0, coarseIndexBuffer = 0;
    GLsizei indexCount = 0, coarseIndexCount = 0;
    glm::vec3 boundsMin{0}, boundsMax{0};

    ~GpuMesh() {
        GLuint buffers[] = {vertexBuffer, indexBuffer, coarseBuffer, coarseIndexBuffer};
        glDeleteBuffers(4, buffers);
        GLuint arrays[] = {vao, coarseVao};
        glDeleteVertexArrays(2, arrays);
    }
};

struct MeshDrawer::Group {
    const GpuMesh* mesh;
    std::size_t first;
    std::size_t count;
};

MeshDrawer::MeshDrawer()
    : surface_("mesh surface", shaders::MeshVertex(true), shaders::kSurfaceFragment),
      shadow_("shadow", shaders::kShadowVertex, shaders::kEmptyFragment),
      mask_("selection mask", shaders::kShadowVertex, shaders::kMaskFragment) {
    glGenBuffers(1, &instanceBuffer_);
}

MeshDrawer::~MeshDrawer() {
    meshes_.clear();
    glDeleteBuffers(1, &instanceBuffer_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    GLuint surfaces[] = {surfaceColour_, surfaceNormal_};
    glDeleteTextures(2, surfaces);
    GLuint framebuffers[] = {surfaceFramebuffer_, lightFramebuffer_};
    glDeleteFramebuffers(2, framebuffers);
    maskTarget_.Destroy();
    rowsTarget_.Destroy();
}

Program& MeshDrawer::Lit(int shadowTaps, bool fog) {
    const int key = shadowTaps * 2 + (fog ? 1 : 0);
    std::unique_ptr<Program>& program = lit_[key];
    if (!program)
        program =
            std::make_unique<Program>("lit mesh", shaders::MeshVertex(false), shaders::MeshFragment(shadowTaps, fog));
    return *program;
}

Program& MeshDrawer::Outline(bool rows, int search) {
    // Searches up to this long are built into their programs; longer ones, rare, loop over a uniform.
    constexpr int kLongestBuiltIn = 16;
    const int reach = search <= kLongestBuiltIn ? search : 0;
    std::unique_ptr<Program>& program = outlines_[reach * 2 + (rows ? 1 : 0)];
    if (!program) {
        program = std::make_unique<Program>(rows ? "outline rows" : "outline", shaders::kFullscreenVertex,
                                            shaders::OutlineFragment(rows, reach));
    }
    return *program;
}

Program& MeshDrawer::LightPass(int shadowTaps, bool fog) {
    const int key = shadowTaps * 2 + (fog ? 1 : 0);
    std::unique_ptr<Program>& program = lightPasses_[key];
    if (!program) {
        program = std::make_unique<Program>("mesh light", shaders::kFullscreenVertex,
                                            shaders::MeshResolveFragment(shadowTaps, fog));
    }
    return *program;
}

MeshId MeshDrawer::Upload(const MeshData& data) {
    if (data.indices.empty()) throw std::runtime_error("cannot upload a mesh without triangles");
    auto mesh = std::make_unique<GpuMesh>();
    mesh->boundsMin = data.boundsMin;
    mesh->boundsMax = data.boundsMax;
    glGenVertexArrays(1, &mesh->vao);
    glBindVertexArray(mesh->vao);
    glGenBuffers(1, &mesh->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, colour)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    EnableInstanceAttributes(true);
    glGenBuffers(1, &mesh->indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint16_t), data.indices.data(),
                 GL_STATIC_DRAW);
    mesh->indexCount = static_cast<GLsizei>(data.indices.size());

    // Without a coarse mesh the full one casts the shadow.
    bool hasCoarse = !data.coarseIndices.empty();
    glGenVertexArrays(1, &mesh->coarseVao);
    glBindVertexArray(mesh->coarseVao);
    if (hasCoarse) {
        glGenBuffers(1, &mesh->coarseBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh->coarseBuffer);
        glBufferData(GL_ARRAY_BUFFER, data.coarsePositions.size() * sizeof(glm::vec3), data.coarsePositions.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        glGenBuffers(1, &mesh->coarseIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->coarseIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.coarseIndices.size() * sizeof(std::uint16_t),
                     data.coarseIndices.data(), GL_STATIC_DRAW);
        mesh->coarseIndexCount = static_cast<GLsizei>(data.coarseIndices.size());
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
        mesh->coarseIndexCount = mesh->indexCount;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    EnableInstanceAttributes(false);
    glBindVertexArray(0);
    CheckGl("mesh upload");
    std::uint32_t id = nextMesh_++;
    meshes_.emplace(id, std::move(mesh));
    return MeshId{id};
}

void MeshDrawer::Destroy(MeshId mesh) {
    meshes_.erase(mesh.value);
}

std::vector<const MeshInstance*> MeshDrawer::Visible(const MeshPass& pass) const {
    std::vector<const MeshInstance*> visible;
    visible.reserve(pass.instances.size());
    for (const MeshInstance& instance : pass.instances) {
        if ((instance.layers & pass.camera.cullingMask) == 0) continue;
        if (!meshes_.contains(instance.mesh.value)) continue;
        visible.push_back(&instance);
    }
    return visible;
}

std::vector<MeshDrawer::Group> MeshDrawer::Upload(std::vector<const MeshInstance*>& instances, bool byMesh) {
    if (byMesh) {
        std::stable_sort(instances.begin(), instances.end(),
                         [](const MeshInstance* a, const MeshInstance* b) { return a->mesh.value < b->mesh.value; });
    }
    std::vector<GpuInstance> data;
    data.reserve(instances.size());
    std::vector<Group> groups;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const MeshInstance& instance = *instances[i];
        data.push_back({instance.model, instance.tint, instance.flags});
        if (groups.empty() || i == 0 || instances[i - 1]->mesh != instance.mesh) {
            groups.push_back({meshes_.at(instance.mesh.value).get(), i, 0});
        }
        ++groups.back().count;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(GpuInstance), data.data(), GL_STREAM_DRAW);
    return groups;
}

void MeshDrawer::DrawGroups(const std::vector<Group>& groups, bool coarse, RenderStats& stats) {
    // Software drawing shades the triangles of a batch only once the batch is handed over, while this thread
    // sets up the triangles of the next: a pass handed over in parts keeps both busy.
    std::size_t drawnSince = 0;
    for (const Group& group : groups) {
        if (drawnSince >= kInstancesABatch) {
            glFlush();
            drawnSince = 0;
        }
        drawnSince += group.count;
        glBindVertexArray(coarse ? group.mesh->coarseVao : group.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        SetInstanceAttributes(group.first, !coarse);
        GLsizei count = coarse ? group.mesh->coarseIndexCount : group.mesh->indexCount;
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(group.count));
        ++stats.drawCalls;
        stats.triangles += count / 3 * static_cast<int>(group.count);
    }
    glBindVertexArray(0);
}

glm::mat4 MeshDrawer::RenderShadowMap(const std::vector<const MeshInstance*>& visible, const Lighting& lighting,
                                      int mapSize, RenderStats& stats) {
    if (mapSize != shadowMapSize_) {
        if (shadowMap_) glDeleteTextures(1, &shadowMap_);
        if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, mapSize, mapSize);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowMapSize_ = mapSize;
        shadowKey_ = 0;
    }
    // The light's box is fitted around everything the camera may see, so nothing falls outside the map.
    glm::vec3 low(1e30f), high(-1e30f);
    for (const MeshInstance* instance : visible) {
        const GpuMesh& mesh = *meshes_.at(instance->mesh.value);
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                            (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                            (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
            glm::vec3 world = glm::vec3(instance->model * glm::vec4(local, 1));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
    }
    glm::vec3 centre = (low + high) * 0.5f;
    float radius = std::max(glm::length(high - low) * 0.5f, 0.01f);
    shadowRadius_ = radius;
    glm::vec3 direction = glm::normalize(lighting.keyDirection);
    glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAtLH(centre - direction * radius * kLightDistance, centre, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * (kLightDistance + 1.5f));
    glm::mat4 lightViewProjection = projection * view;

    std::vector<const MeshInstance*> casters;
    for (const MeshInstance* instance : visible) {
        if (instance->flags & kCastsShadow) casters.push_back(instance);
    }
    // A settled pile casts the same shadow frame after frame; drawing it again is the costliest step saved.
    std::uint64_t key = ShadowKey(casters, lightViewProjection);
    if (key == shadowKey_) return lightViewProjection;
    shadowKey_ = key;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, mapSize, mapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The map keeps the surface nearest the light, which on a closed toy is always a face turned to it, so the
    // faces turned away are dropped before they cost any drawing.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
    shadow_.Use();
    shadow_.Set("uViewProjection", lightViewProjection);
    DrawGroups(Upload(casters, true), true, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    return lightViewProjection;
}

void MeshDrawer::Draw(const MeshPass& pass, const PassTarget& target, const RenderQuality& quality,
                      RenderStats& stats) {
    std::vector<const MeshInstance*> visible = Visible(pass);
    if (visible.empty()) return;
    stats.instances += static_cast<int>(visible.size());
    const Lighting& lighting = pass.lighting;
    glm::mat4 lightViewProjection(1);
    const bool shadowsWanted = quality.shadows && pass.shadows;
    if (shadowsWanted) lightViewProjection = RenderShadowMap(visible, lighting, quality.shadowMapSize, stats);

    target.target->Bind();
    SetViewport(pass.camera, *target.target);
    ScreenRect view = ViewportPixels(pass.camera, glm::vec2(target.target->size));
    glm::mat4 viewProjection = WorldToClip(pass.camera, view.width / view.height);
    if (pass.fitDepth) {
        std::vector<std::pair<glm::vec3, glm::vec3>> boxes;
        std::vector<glm::mat4> models;
        for (const MeshInstance* instance : visible) {
            const GpuMesh& mesh = *meshes_.at(instance->mesh.value);
            boxes.emplace_back(mesh.boundsMin, mesh.boundsMax);
            models.push_back(instance->model);
        }
        viewProjection = FitDepth(viewProjection, boxes, models);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
    // Outward faces wind clockwise on screen in a left-handed world.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const bool shadows = shadowsWanted && shadowMap_;
    const int taps = shadows ? (quality.shadowTaps < 9 ? 4 : 9) : 0;
    // Near instances first, so that the depth test spares the fragments of those behind them. Shading is the
    // costliest part of software drawing, so the whole pass keeps that order, and only neighbours of one mesh
    // share a draw; grouped by mesh, a deep toy of one kind would be shaded before the toy of another above it.
    glm::vec3 forward = pass.camera.rotation * glm::vec3(0, 0, 1);
    auto depth = [&](const MeshInstance* instance) { return glm::dot(glm::vec3(instance->model[3]), forward); };
    std::vector<const MeshInstance*> ordered = visible;
    std::sort(ordered.begin(), ordered.end(),
              [&](const MeshInstance* a, const MeshInstance* b) { return depth(a) < depth(b); });
    if (target.lightAfter) {
        DrawLitAfter(pass, ordered, LightPass(taps, pass.fog.enabled), quality, viewProjection, lightViewProjection,
                     target, stats);
    } else {
        Program& lit = Lit(taps, pass.fog.enabled);
        lit.Use();
        lit.Set("uViewProjection", viewProjection);
        SetLight(lit, pass, quality, viewProjection, lightViewProjection, target);
        DrawGroups(Upload(ordered, false), false, stats);
    }
    glDisable(GL_CULL_FACE);

    DrawOutline(pass, visible, viewProjection, target, stats);
    CheckGl("mesh pass");
}

void MeshDrawer::SetLight(Program& program, const MeshPass& pass, const RenderQuality& quality,
                          const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                          const PassTarget& target) const {
    const Lighting& lighting = pass.lighting;
    const Target& into = *target.target;
    ScreenRect view = ViewportPixels(pass.camera, glm::vec2(into.size));
    // The inverse is taken in double precision, so that positions found again from depth stay true far away.
    program.Set("uInverseViewProjection", glm::mat4(glm::inverse(glm::dmat4(viewProjection))));
    program.Set("uViewport",
                glm::vec4(static_cast<GLint>(view.x), static_cast<GLint>(into.size.y - view.y - view.height),
                          static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height)));
    program.Set("uLightViewProjection", lightViewProjection);
    // A pass drawn without shadows reads no map, so its lookups are not moved along the normal either.
    const bool shadows = quality.shadows && pass.shadows && shadowMap_;
    float texel = shadows ? 2 * shadowRadius_ / static_cast<float>(quality.shadowMapSize) : 0;
    program.Set("uNormalOffset", texel * kNormalOffsetTexels);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    program.Set("uShadowMap", 0);
    program.Set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(std::max(quality.shadowMapSize, 1))));
    program.Set("uShadowSoftness", lighting.shadowSoftness);
    program.Set("uShadowStrength", lighting.shadowStrength);
    program.Set("uToLight", -glm::normalize(lighting.keyDirection));
    program.Set("uKeyColour", lighting.keyColour);
    program.Set("uSkyColour", lighting.skyColour);
    program.Set("uGroundColour", lighting.groundColour);
    program.Set("uSpecular", lighting.specular);
    program.Set("uCameraPosition", pass.camera.position);
    program.Set("uCameraForward", pass.camera.rotation * glm::vec3(0, 0, 1));
    program.Set("uOrthographic", pass.camera.orthographic ? 1 : 0);
    program.Set("uPileTop", lighting.pileTop);
    program.Set("uPileDepth", std::max(lighting.pileDepth, 1e-4f));
    program.Set("uDepthDarkening", lighting.depthDarkening);
    program.Set("uFogColour", pass.fog.colour);
    program.Set("uFogStart", pass.fog.start);
    program.Set("uFogEnd", pass.fog.end);
}

void MeshDrawer::DrawLitAfter(const MeshPass& pass, std::vector<const MeshInstance*>& ordered, Program& light,
                              const RenderQuality& quality, const glm::mat4& viewProjection,
                              const glm::mat4& lightViewProjection, const PassTarget& target, RenderStats& stats) {
    const Target& into = *target.target;
    if (surfaceSize_ != into.size) {
        GLuint old[] = {surfaceColour_, surfaceNormal_};
        glDeleteTextures(2, old);
        glGenTextures(1, &surfaceColour_);
        glBindTexture(GL_TEXTURE_2D, surfaceColour_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, into.size.x, into.size.y);
        // Ten bits a component keep highlights as smooth as the normals they come from.
        glGenTextures(1, &surfaceNormal_);
        glBindTexture(GL_TEXTURE_2D, surfaceNormal_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGB10_A2, into.size.x, into.size.y);
        for (GLuint texture : {surfaceColour_, surfaceNormal_}) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        if (!surfaceFramebuffer_) glGenFramebuffers(1, &surfaceFramebuffer_);
        if (!lightFramebuffer_) glGenFramebuffers(1, &lightFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, surfaceFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surfaceColour_, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, surfaceNormal_, 0);
        const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, both);
        surfaceSize_ = into.size;
    }
    // The software driver keeps the memory of every batch of drawing it has queued at its largest. Waiting for
    // the drawing before this pass to finish lets the pass take the same batches each frame, rather than ones
    // that are still busy, which would grow more batches as large.
    glFinish();
    // The target's textures are attached afresh each pass, since a change of quality makes new ones.
    glBindFramebuffer(GL_FRAMEBUFFER, surfaceFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, into.depthTexture, 0);
    SetViewport(pass.camera, into);
    // Only the pixels the instances may cover are cleared and lit.
    glEnable(GL_SCISSOR_TEST);
    Scissor(ScreenBounds(ordered, viewProjection, pass.camera, into), kOutlineMargin);
    const GLfloat none[] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, none);
    glClearBufferfv(GL_COLOR, 1, none);

    surface_.Use();
    surface_.Set("uViewProjection", viewProjection);

    DrawGroups(Upload(ordered, false), false, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, lightFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, into.colourTexture, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    light.Use();
    SetLight(light, pass, quality, viewProjection, lightViewProjection, target);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, into.depthTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, surfaceColour_);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, surfaceNormal_);
    glActiveTexture(GL_TEXTURE0);
    light.Set("uDepth", 1);
    light.Set("uSurfaceColour", 2);
    light.Set("uSurfaceNormal", 3);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    into.Bind();
    SetViewport(pass.camera, into);
}

void MeshDrawer::DrawOutline(const MeshPass& pass, const std::vector<const MeshInstance*>& visible,
                             const glm::mat4& viewProjection, const PassTarget& target, RenderStats& stats) {
    std::vector<const MeshInstance*> selected;
    for (const MeshInstance* instance : visible) {
        if (instance->flags & kSelected) selected.push_back(instance);
    }
    if (selected.empty() || pass.outline.widthPixels <= 0) return;
    const Target& destination = *target.target;
    if (maskTarget_.size != destination.size) maskTarget_.Create(destination.size, 0, GL_R8, false);
    if (rowsTarget_.size != destination.size) rowsTarget_.Create(destination.size, 0, GL_R8, false);
    // The rows hold texel distances out of 255.
    float width = std::clamp(pass.outline.widthPixels * target.pixelScale, 1.0f, kWidestOutline);
    // How far each search looks: the width and the pixel of its soft edge.
    const int search = static_cast<int>(std::ceil(width)) + 1;
    // The outline is searched for only around the selected instances. The column search reads the rows that far
    // above and below, and the row search the mask that far to each side, so each lies wider than the next.
    glm::vec4 bounds = ScreenBounds(selected, viewProjection, pass.camera, destination);
    const float reach = width + kOutlineMargin;
    maskTarget_.Bind();
    glEnable(GL_SCISSOR_TEST);
    Scissor(bounds, reach + 2 * static_cast<float>(search));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    SetViewport(pass.camera, maskTarget_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    mask_.Use();
    mask_.Set("uViewProjection", viewProjection);
    // The full VAOs carry the position and model columns the mask shader reads.
    DrawGroups(Upload(selected, true), false, stats);

    // Toys held apart are outlined each in its own rectangle, sparing the search the space between them;
    // rectangles that meet are searched as one, so that no pixel is blended twice.
    std::vector<glm::vec4> regions;
    for (const MeshInstance* instance : selected) {
        regions.push_back(selected.size() == 1 ? bounds
                                               : ScreenBounds({instance}, viewProjection, pass.camera, destination));
    }
    const auto meet = [reach](const glm::vec4& a, const glm::vec4& b) {
        return a.x - reach < b.z + reach && b.x - reach < a.z + reach && a.y - reach < b.w + reach &&
               b.y - reach < a.w + reach;
    };
    // Meeting rectangles merge into the rectangle around both, which may then meet another, until none meet.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < regions.size() && !merged; ++j) {
                if (!meet(regions[i], regions[j])) continue;
                regions[i] = {glm::min(glm::vec2(regions[i]), glm::vec2(regions[j])),
                              glm::max(glm::vec2(regions[i].z, regions[i].w), glm::vec2(regions[j].z, regions[j].w))};
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    rowsTarget_.Bind();
    Program& outlineRows = Outline(true, search);
    outlineRows.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, maskTarget_.colourTexture);
    outlineRows.Set("uMask", 0);
    outlineRows.Set("uReach", search);
    for (const glm::vec4& region : regions) {
        Scissor(region, reach + static_cast<float>(search));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    destination.Bind();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Program& outline = Outline(false, search);
    outline.Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, rowsTarget_.colourTexture);
    glActiveTexture(GL_TEXTURE0);
    outline.Set("uMask", 0);
    outline.Set("uRows", 1);
    outline.Set("uReach", search);
    outline.Set("uWidth", width);
    outline.Set("uColour", pass.outline.colour);
    for (const glm::vec4& region : regions) {
        Scissor(region, reach);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

glm::vec4 MeshDrawer::ScreenBounds(const std::vector<const MeshInstance*>& instances, const glm::mat4& viewProjection,
                                   const Camera& camera, const Target& target) const {
    ScreenRect view = ViewportPixels(camera, glm::vec2(target.size));
    // In GL pixels, from the bottom left.
    glm::vec4 whole(view.x, target.size.y - view.y - view.height, view.x + view.width, target.size.y - view.y);
    glm::vec2 low(1e30f), high(-1e30f);
    for (const MeshInstance* instance : instances) {
        const GpuMesh& mesh = *meshes_.at(instance->mesh.value);
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                            (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                            (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
            glm::vec4 clip = viewProjection * instance->model * glm::vec4(local, 1);
            // A corner behind the camera could reach anywhere on screen.
            if (clip.w <= 0) return whole;
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            glm::vec2 pixel = glm::vec2(whole.x, whole.y) + (ndc * 0.5f + 0.5f) * glm::vec2(view.width, view.height);
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
    }
    return {low, high};
}

}  // namespace engine::render
