/*
 * Keeps the links of the tree and turns local placement into world placement on demand. A change
 * marks the cached matrices of a transform and its descendants as stale, and LocalToWorld rebuilds
 * them from the parent down when next read. World setters convert to local values through the
 * parent and then use the local setters. A transform without a parent is listed among the scene's
 * roots.
 */
#include "engine/scene/transform.h"

#include "engine/scene/scene.h"

namespace KIVO {

std::vector<Transform*>& Transform::Siblings() const {
    return _parent ? _parent->_children : Scene::Current().Roots();
}

void Transform::Moved() {
    // A stale transform has only stale descendants, so the walk can stop here. LocalToWorld keeps
    // this true by refreshing the parent before it clears its own mark.
    if (std::exchange(_worldStale, true)) return;
    for (Transform* child : _children) child->Moved();
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == _parent || !IsAlive()) return;
    if (parent && parent->IsChildOf(*this)) throw std::invalid_argument(_object.Name() + " cannot be its own ancestor");

    // Read before the parent changes, as they are worked out through it.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    // Siblings follows the parent, so the old list must be left before the new parent is set.
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    Moved();
    if (keepWorldPlacement) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 now = WorldScale();
        for (int axis = 0; axis < 3; ++axis) {
            // With local scale 3 under a parent of 2, the world scale is 6. Under a new parent of
            // 4 it would be 12, so the local scale becomes 3 * 6 / 12 = 1.5. An axis now at zero
            // is left alone.
            if (now[axis] != 0) _scale[axis] *= scale[axis] / now[axis];
        }
        // The scale was written directly, after WorldScale had refreshed the cache.
        Moved();
    }
    Scene::Current().RefreshActivity(_object);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Transform* child : _children) {
        if (child->_object.Name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        // If this child lacks the rest of the path, the search goes on to later siblings of the
        // same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

int Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    if (std::erase(siblings, this) == 0) return;
    // The limit is the size after removal: among 4 siblings, index 9 becomes 3, the last place.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

void Transform::SetLocalPosition(Vec3 position) {
    _position = position;
    Moved();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Kept at unit length, since the conjugate is used as the inverse elsewhere.
    _rotation = glm::normalize(rotation);
    Moved();
}

void Transform::SetLocalScale(Vec3 scale) {
    _scale = scale;
    Moved();
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

Vec3 Transform::WorldScale() const {
    // Undoing the world rotation leaves the scale on the diagonal.
    const glm::mat3 scaling = glm::mat3_cast(glm::conjugate(Rotation())) * glm::mat3(LocalToWorld());
    return {scaling[0][0], scaling[1][1], scaling[2][2]};
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

const Mat4& Transform::LocalToWorld() const {
    if (_worldStale) {
        const Mat4 local = ComposeMatrix(_position, _rotation, _scale);
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _worldStale = false;
    }
    return _localToWorld;
}

Mat4 Transform::WorldToLocal() const {
    const Mat4& matrix = LocalToWorld();
    // A determinant that is zero, subnormal, infinite or not a number gives the zero matrix.
    // InverseTransformPoint then returns the origin, so SetPosition under such a parent sets the
    // local position to zero.
    return std::isnormal(glm::determinant(glm::mat3(matrix))) ? glm::inverse(matrix) : Mat4(0);
}

}  // namespace KIVO
