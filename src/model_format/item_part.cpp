/*
 * Reads a built part back from its scene objects, as bounds and as the attribute texts of a model
 * file. Either the part's own renderer or its child surfaces supply the data. The surfaces are
 * found by their numbered names, and the material and decoration ids come from the names of
 * materials and textures, so renaming any of these changes what is written.
 */
#include "model_format/item_part.h"

#include <fmt/format.h>

#include "base/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "model_format/utilities.h"

namespace KIVO::PIXOM {
namespace {

/// The direct child of that name, or null.
SceneObject* DirectChild(const Transform& parent, const std::string& name) {
    for (const Transform* child : parent.Children()) {
        if (child->Object().Name() == name) return &child->Object();
    }
    return nullptr;
}

const Material& SurfaceMaterial(const SceneObject& surface) {
    const MeshRenderer* renderer = surface.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->material) {
        throw ArgumentException("The surface " + surface.Name() + " has no renderer with a material");
    }
    return *renderer->material;
}

}  // namespace

// "21 (Clone)" gives "21", and a name that starts with no digit gives the empty text.
std::string ItemPart::TrimMatName(std::string_view matName) {
    size_t digits = 0;
    while (digits < matName.size() && matName[digits] >= '0' && matName[digits] <= '9') ++digits;
    return std::string(matName.substr(0, digits));
}

std::vector<MeshRenderer*> ItemPart::GetPartRenderers() const {
    if (MeshRenderer* own = Object().GetComponent<MeshRenderer>()) return {own};
    std::vector<MeshRenderer*> renderers;
    for (const Transform* child : GetTransform().Children()) {
        if (MeshRenderer* renderer = child->Object().GetComponent<MeshRenderer>()) renderers.push_back(renderer);
    }
    return renderers;
}

std::vector<Bounds> ItemPart::GetBounds() const {
    std::vector<Bounds> bounds;
    for (const MeshRenderer* renderer : GetPartRenderers()) {
        // Disabled renderers are left out here only; `GetPartRenderers` still returns them.
        if (renderer->Enabled()) bounds.push_back(renderer->GetBounds());
    }
    return bounds;
}

Bounds ItemPart::GetWholePartBounds(Vec3 scale) const {
    const std::vector<Bounds> all = GetBounds();
    if (all.empty()) return {};
    Bounds whole = all.front();
    for (const Bounds& bounds : all) whole.Encapsulate(bounds);
    // Only the extents are scaled, so the box grows or shrinks about its centre.
    if (scale != Vec3(0)) whole.extents *= scale;
    return whole;
}

std::string ItemPart::GetMaterialsString() const {
    if (const MeshRenderer* own = Object().GetComponent<MeshRenderer>()) {
        if (!own->material) throw ArgumentException("The part " + Object().Name() + " has no material");
        return TrimMatName(own->material->name);
    }
    std::string result, previous;
    // The child count is just an upper limit for the numbers. With two material surfaces and one
    // decoration surface, "Material_2" is tried as well, not found and skipped.
    for (int i = 0; i < GetTransform().ChildCount(); ++i) {
        const SceneObject* surface = DirectChild(GetTransform(), fmt::format("Material_{}", i));
        if (!surface) continue;
        const std::string id = TrimMatName(SurfaceMaterial(*surface).name);
        // Compared with the last id written out, not with all earlier ones: surfaces of 21, 21, 5,
        // 21 give "21,0,5,21".
        if (id != previous) {
            if (!previous.empty()) result += ',';
            result += id;
            previous = id;
        } else {
            result += ",0";
        }
    }
    return result;
}

std::string ItemPart::GetDecorationsString() const {
    std::string result;
    bool first = true;
    for (int i = 0; i < GetTransform().ChildCount(); ++i) {
        const SceneObject* surface = DirectChild(GetTransform(), fmt::format("Decoration_{}", i));
        if (!surface) continue;
        const Material& material = SurfaceMaterial(*surface);
        // The flag decides on the comma, not whether `result` is empty, so a first texture with an
        // empty name still keeps its place in the list.
        if (!first) result += ',';
        result += material.texture ? material.texture->name : "0";
        first = false;
    }
    return result;
}

std::string ItemPart::GetBoneTransformationString() const {
    const Quat q = Euler(GetTransform().EulerAngles());
    const Vec3 p = GetTransform().Position();
    // The file's frame is the engine's mirrored in x; the matrix is for column vectors, the transpose of the
    // row-vector one.
    const Mat4 rowMatrix = Utilities::RotationQuarternion(Quat(q.w, -q.x, q.y, q.z));
    std::vector<std::string> numbers;
    // Nine rotation numbers come first, then the three of the position, twelve in all. The swapped
    // subscripts do the transposing.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            numbers.push_back(Utilities::TruncateDecimalFloat(rowMatrix[column][row]));
        }
    }
    // The position is mirrored in x to match the rotation: (1, 2, 3) is written from -1, 2 and 3.
    for (const float value : {-p.x, p.y, p.z}) numbers.push_back(Utilities::TruncateDecimalFloat(value));
    return Join(numbers, ", ");
}

}  // namespace KIVO::PIXOM
