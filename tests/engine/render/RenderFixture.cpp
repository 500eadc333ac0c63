#include "engine/render/RenderFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/TestMeshes.h"

namespace engine::testing {

std::unique_ptr<GpuContext> RenderFixture::context;
std::unique_ptr<Renderer> RenderFixture::renderer;
MeshId RenderFixture::sphereMesh;
MeshId RenderFixture::floorMesh;

void RenderFixture::SetUpTestSuite() {
    context = std::make_unique<GpuContext>(SurfaceKind::Headless, glm::ivec2(kSize));
    renderer = std::make_unique<Renderer>(*context);
    sphereMesh = renderer->UploadMesh(MakeSphere(kSphereRadius, {0.9f, 0.15f, 0.1f}, 0.8f));
    floorMesh = renderer->UploadMesh(MakeBox({3, 0.1f, 3}, {0.85f, 0.75f, 0.55f}, 0.1f));
}

void RenderFixture::TearDownTestSuite() {
    renderer.reset();
    context.reset();
}

void RenderFixture::SetUp() {
    renderer->SetQuality(QualityFor(QualityLevel::High));
    renderer->SetBloom({});
}

Camera RenderFixture::SceneCamera() {
    Camera camera;
    camera.position = {0, 3, -3};
    camera.rotation = LookRotation(camera.position, {0, 0.3f, 0});
    camera.fieldOfViewDegrees = 45;
    camera.clearColour = true;
    camera.clearColourValue = {0.2f, 0.5f, 0.6f, 1};
    return camera;
}

Lighting RenderFixture::SceneLighting() {
    Lighting lighting;
    lighting.keyDirection = {1, -0.8f, 0};
    return lighting;
}

MeshInstance RenderFixture::Sphere() const {
    MeshInstance sphere;
    sphere.mesh = sphereMesh;
    sphere.model = glm::translate(glm::mat4(1), kSphereCentre);
    return sphere;
}

std::vector<MeshInstance> RenderFixture::Scene(const MeshInstance& sphere) const {
    MeshInstance floor;
    floor.mesh = floorMesh;
    floor.model = glm::translate(glm::mat4(1), glm::vec3(0, -0.1f, 0));
    floor.flags = kReceivesShadow;
    return {floor, sphere};
}

Bitmap RenderFixture::DrawScene(const std::vector<MeshInstance>& instances) {
    renderer->BeginFrame();
    MeshPass pass{SceneCamera(), SceneLighting(), {}, instances};
    renderer->Draw(pass);
    renderer->EndFrame();
    return renderer->ReadPixels();
}

Bitmap RenderFixture::DrawQuads(const QuadBatch& batch) {
    renderer->BeginFrame({0, 0, 0, 1});
    QuadPass pass;
    pass.batch = &batch;
    renderer->Draw(pass);
    renderer->EndFrame();
    return renderer->ReadPixels();
}

glm::ivec4 RenderFixture::PixelAt(const Bitmap& image, glm::vec3 world) {
    glm::vec3 screen = WorldToScreen(SceneCamera(), glm::vec2(image.width, image.height), world);
    return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

float Luma(glm::ivec4 pixel) {
    return 0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b;
}

int CountDifferent(const Bitmap& a, const Bitmap& b, int tolerance) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

}  // namespace engine::testing
