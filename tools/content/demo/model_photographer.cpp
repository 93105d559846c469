/*
 * Keeps one engine, with its off-screen surface and renderer, in `Studio` and poses one model
 * after another in its scene. `Photograph` builds the node tree as scene objects, frames the
 * merged bounds with a new camera, steps the engine, reads the pixels and takes the objects out
 * again, so that calls share the engine but not the models.
 */
#include "content/demo/model_photographer.h"

#include "engine/engine.h"
#include "engine/host/test_host.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_surface.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Content {

struct ModelPhotographer::Studio {
    TestHost host;
    std::filesystem::path dataFolder = std::filesystem::temp_directory_path() / "kivo-content-studio";
    std::optional<Engine> engine;
    std::unique_ptr<OffscreenSurface> surface;
    std::optional<Renderer> renderer;

    // The members' own order would drop the surface before the engine; the resets keep it until
    // renderer and engine are gone. The folder is removed after them, with an error code because a
    // destructor must not throw.
    ~Studio() {
        renderer.reset();
        engine.reset();
        surface.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
};

namespace {

// Parents are placed before their children, and a node before its mesh's bounds are read. `first`
// stays true until a mesh is met, so that the starting bounds are replaced and not merged in.
void Build(const GltfModel& model, int index, Transform* parent, Bounds& bounds, bool& first) {
    const GltfNode& node = model.nodes[size_t(index)];
    SceneObject& object = SceneObject::Create(node.name, parent);
    object.GetTransform().SetLocalPosition(node.position);
    object.GetTransform().SetLocalRotation(node.rotation);
    object.GetTransform().SetLocalScale(node.scale);
    if (node.mesh >= 0) {
        const Color color = model.meshColors[size_t(node.mesh)].value_or(Color::Hex(0xdddddd));
        const Bounds part = AddMesh(object, model.meshes[size_t(node.mesh)], Material::Glossy(color)).GetBounds();
        if (first)
            bounds = part;
        else
            bounds.Encapsulate(part);
        first = false;
    }
    for (int child : node.children) Build(model, child, &object.GetTransform(), bounds, first);
}

}  // namespace

std::unique_ptr<ModelPhotographer> ModelPhotographer::TryCreate(std::string& why) {
    auto studio = std::make_unique<Studio>();
    try {
        studio->surface = std::make_unique<OffscreenSurface>();
    } catch (const GraphicsUnavailable& error) {
        why = error.what();
        return nullptr;
    }
    studio->engine.emplace(studio->host, EngineOptions{studio->dataFolder});
    studio->renderer.emplace(*studio->surface);
    return std::unique_ptr<ModelPhotographer>(new ModelPhotographer(std::move(studio)));
}

ModelPhotographer::ModelPhotographer(std::unique_ptr<Studio> studio) : _studio(std::move(studio)) {}

ModelPhotographer::~ModelPhotographer() = default;

Image ModelPhotographer::Photograph(const GltfModel& model, int size, Color background) {
    _studio->host.SetScreen(size, size, 160);
    SceneObject& root = SceneObject::Create("model");
    Bounds bounds;
    bool first = true;
    for (int node : model.roots) Build(model, node, &root.GetTransform(), bounds, first);

    SceneObject& cameraObject = SceneObject::Create("camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 30;
    camera.backgroundColor = background;
    // From the front (our -z), a little from the left and above; far enough for the whole model to fit.
    const Vec3 direction = glm::normalize(Vec3(-0.55f, 0.5f, -1));
    // Radius 1 gives a distance of 1 / sin(15°) * 0.85 = 3.28, with the clip planes at 0.33 and
    // 13.1. The minimum of 0.01 keeps all three above zero when the extents are zero.
    const float radius = std::max(glm::length(bounds.extents), 0.01f);
    const float distance = radius / std::sin(glm::radians(camera.fieldOfView / 2)) * 0.85f;
    camera.nearClip = distance * 0.1f;
    camera.farClip = distance * 4;
    cameraObject.GetTransform().SetPosition(bounds.center + direction * distance);
    cameraObject.GetTransform().LookAt(bounds.center);

    _studio->engine->Step(1.0f / 60);
    Image picture = _studio->renderer->ReadPixels();
    DestroyImmediate(root);
    DestroyImmediate(cameraObject);
    // The studio is used again, so the engine runs one frame without the two objects before the
    // next picture.
    _studio->engine->Step(1.0f / 60);
    return picture;
}

}  // namespace KIVO::Content
