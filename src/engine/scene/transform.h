#pragma once

#include <string_view>
#include <vector>

#include "base/lifetime.h"
#include "engine/math.h"

namespace KIVO {

class SceneObject;

/// An object's place in the tree and in space. It lives as long as its object.
class Transform final : public Tracked {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return _object; }

    Transform* Parent() const { return _parent; }
    /// Makes this the last child of `parent`, or a root. Throws when that would close a loop.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    /// Copy the list before a loop that changes the tree.
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& Child(int index) const { return *_children.at(index); }
    /// The descendant at a path of names such as "Bar/Button", active or not.
    Transform* Find(std::string_view path) const;
    /// True for `ancestor` itself too.
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalScale() const { return _scale; }
    Vec3 LocalEulerAngles() const { return KIVO::EulerAngles(_rotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return KIVO::EulerAngles(Rotation()); }
    /// Exact unless an ancestor is both turned and unevenly scaled.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

    Vec3 Right() const { return Rotation() * VEC_RIGHT; }
    Vec3 Up() const { return Rotation() * VEC_UP; }
    Vec3 Forward() const { return Rotation() * VEC_FORWARD; }
    void LookAt(Vec3 point, Vec3 up = VEC_UP) { SetRotation(LookRotation(point - Position(), up)); }
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    /// Worked out when asked for, and kept until this transform or an ancestor changes.
    const Mat4& LocalToWorld() const;
    /// All zero where a scale of zero leaves no inverse.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld() * Vec4(local, 1); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal() * Vec4(world, 1); }

private:
    friend class Scene;
    friend class SceneObject;
    explicit Transform(SceneObject& object) : _object(object) {}

    std::vector<Transform*>& Siblings() const;
    void Moved();

    SceneObject& _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _position{0};
    Quat _rotation = NO_ROTATION;
    Vec3 _scale{1};
    mutable bool _worldStale = true;  ///< when set, it is set in all descendants too
    mutable Mat4 _localToWorld{1};
};

}  // namespace KIVO
