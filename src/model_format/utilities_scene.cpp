/*
 * Edits scene objects in place: strips components, switches renderers, shrinks meshes, trims names
 * and sets layers. Most of the work is a walk over an object's subtree or over the components
 * found below it. The functions share no state and can be called in any order.
 */
#include "engine/render/mesh_renderer.h"
#include "model_format/utilities.h"

namespace KIVO::PIXOM {
namespace {

/// The length of the suffix " (copy)" that the engine gives copies.
constexpr size_t COPY_SUFFIX_LENGTH = 7;

}  // namespace

// With clone set, the original stays as it is and the stripped copy is returned; otherwise the
// object itself is stripped. Only mesh renderers and mesh filters are spared.
SceneObject& Utilities::ClearNonEssentialComponents(SceneObject& go, bool clone) {
    SceneObject& target = clone ? Instantiate(go) : go;
    for (SceneObject* object : target.Subtree(true)) {
        for (const auto& component : object->Components()) {
            const bool essential =
                dynamic_cast<MeshRenderer*>(component.get()) || dynamic_cast<MeshFilter*>(component.get());
            if (!essential) Destroy(*component);
        }
    }
    return target;
}

void Utilities::RendererState(const SceneObject& go, bool state) {
    for (MeshRenderer* renderer : go.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->Object().Name().starts_with("Decoration")) renderer->SetEnabled(state);
    }
}

// The amount is a world length taken off each side of the common box, not a ratio. A side of 4
// with constantScale 1 gets the factor 0.75 and ends up 3 long.
void Utilities::Rescale(SceneObject& go, float constantScale) {
    const std::vector<MeshRenderer*> renderers = go.GetComponentsInChildren<MeshRenderer>();
    if (renderers.empty()) throw ArgumentException("The object " + go.Name() + " has no active mesh renderer");
    Bounds bounds = renderers.front()->GetBounds();
    for (const MeshRenderer* renderer : renderers) bounds.Encapsulate(renderer->GetBounds());

    const Vec3 size = bounds.Size();
    Vec3 factor{1};
    for (int axis = 0; axis < 3; ++axis) {
        // Along an axis without extent there is nothing to shrink, and the factor would not be finite.
        if (size[axis] > 0) factor[axis] = 1 - constantScale / size[axis];
    }
    const Mat4 toWorld = go.GetTransform().LocalToWorld();
    const Mat4 toLocal = go.GetTransform().WorldToLocal();
    for (MeshFilter* filter : go.GetComponentsInChildren<MeshFilter>()) {
        if (!filter->mesh) continue;
        Mesh& mesh = filter->OwnMesh();
        std::vector<Vec3> vertices = mesh.Vertices();
        for (Vec3& vertex : vertices) {
            const Vec3 world = toWorld * Vec4(vertex, 1);
            // Scaling about the centre of the common box, not of each mesh, keeps the parts in
            // proportion to one another.
            const Vec3 moved = bounds.center + (world - bounds.center) * factor;
            vertex = toLocal * Vec4(moved, 1);
        }
        mesh.SetVertices(std::move(vertices));
    }
}

// The last seven characters are cut without being compared with the suffix, so call this once, on
// the name of a copy: "Cube (copy)" becomes "Cube". A name that ends in a digit is left alone.
void Utilities::SanitizeName(SceneObject* obj) {
    if (!obj) return;
    const std::string& name = obj->Name();
    if (name.size() < COPY_SUFFIX_LENGTH || (name.back() >= '0' && name.back() <= '9')) return;
    obj->SetName(name.substr(0, name.size() - COPY_SUFFIX_LENGTH));
}

void Utilities::SetLayer(SceneObject& go, int layer) {
    for (SceneObject* object : go.Subtree(true)) object->SetLayer(layer);
}

}  // namespace KIVO::PIXOM
