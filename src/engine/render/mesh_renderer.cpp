/*
 * Ties meshes to scene objects and lists the enabled renderers and masks for drawing. A
 * `MeshRenderer` finds the `MeshFilter` on its own object when first asked and remembers it, so a
 * mesh swapped in the filter shows up without a new search.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/live_list.h"
#include "engine/scene/scene_object.h"

namespace KIVO {

Mesh& MeshFilter::OwnMesh() {
    if (!mesh) throw NullReferenceException();
    // Each call copies again, even if the mesh is already unshared; other holders keep the old
    // one.
    mesh = std::make_shared<Mesh>(*mesh);
    return *mesh;
}

const std::shared_ptr<Mesh>& MeshRenderer::GetMesh() const {
    // The function returns a reference, so the null pointer needs to outlive the call.
    static const std::shared_ptr<Mesh> none;
    if (!_filter) _filter = Object().GetComponent<MeshFilter>();
    return _filter ? _filter->mesh : none;
}

Bounds MeshRenderer::GetBounds() const {
    const std::shared_ptr<Mesh>& mesh = GetMesh();
    return (mesh ? mesh->GetBounds() : Bounds{}).Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::OnEnable() {
    LiveList<MeshRenderer>::Current().Add(*this, _place);
}

void MeshRenderer::OnDisable() {
    LiveList<MeshRenderer>::Current().Remove(_place);
}

std::unique_ptr<Component> MeshRenderer::Copy() const {
    auto copy = std::make_unique<MeshRenderer>(*this);
    // The copied reference would still lead to the original object's filter; cleared, it is looked
    // up on the new object.
    copy->_filter = nullptr;
    return copy;
}

MeshRenderer& AddMesh(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    // An existing filter is reused and its mesh replaced.
    object.GetOrAddComponent<MeshFilter>().mesh = std::move(mesh);
    return object.AddComponent<MeshRenderer>(std::move(material));
}

void SpriteMask::OnEnable() {
    LiveList<SpriteMask>::Current().Add(*this, _place);
}

void SpriteMask::OnDisable() {
    LiveList<SpriteMask>::Current().Remove(_place);
}

}  // namespace KIVO
