#pragma once

#include <memory>
#include <optional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace KIVO {

/// Holds the mesh that the `MeshRenderer` of the same object draws.
class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> shared) : mesh(std::move(shared)) {}

    /// Replaces the mesh with a copy that is this filter's alone, and returns it for changing. There must be a mesh.
    Mesh& OwnMesh();

    std::shared_ptr<Mesh> mesh;

private:
    std::unique_ptr<Component> Copy() const override { return std::make_unique<MeshFilter>(*this); }
};

/// Draws the mesh of its object's `MeshFilter` while it is enabled. Nothing casts shadows or leaves motion trails.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> shared) : material(std::move(shared)) {}

    /// The filter's mesh, or null.
    const std::shared_ptr<Mesh>& GetMesh() const;
    /// In world space, also while inactive. Without a mesh it is the object's position.
    Bounds GetBounds() const;

    std::shared_ptr<Material> material;  ///< null is white glossy plastic
    std::optional<Color> color;          ///< in place of the material's, at no cost in draw calls

private:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override;

    mutable Ref<MeshFilter> _filter;
    size_t _place = 0;
};

/// Gives `object` a filter and a renderer.
MeshRenderer& AddMesh(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

/// Covers the screen where its sprite, standing in its object's xy plane, is more than half opaque. Materials that
/// are `visibleInsideMask` show only there.
class SpriteMask final : public Component {
public:
    std::shared_ptr<Sprite> sprite;

private:
    void OnEnable() override;
    void OnDisable() override;

    size_t _place = 0;
};

}  // namespace KIVO
