#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "engine/Component.h"

namespace engine {

namespace detail {
class ObjectRegistry;
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

enum class Space { World, Self };

// Placement of a GameObject: local position, rotation and scale relative to the parent, and
// the ordered children. World values come from the parent chain; the position is remembered.
// Every GameObject has exactly one; it cannot be removed on its own.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    const core::Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const core::Vector3& p) { Assign(localPosition_, p); }
    const core::Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const core::Quaternion& q) { Assign(localRotation_, q); }
    const core::Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const core::Vector3& s) { Assign(localScale_, s); }
    core::Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const core::Vector3& degrees);

    core::Vector3 position() const;
    void SetPosition(const core::Vector3& world);
    core::Quaternion rotation() const;
    void SetRotation(const core::Quaternion& world);
    core::Vector3 eulerAngles() const;
    void SetEulerAngles(const core::Vector3& degrees);
    // World scale as the product of the local scales (exact without rotated non-uniform scale).
    core::Vector3 lossyScale() const;

    core::Vector3 right() const;    // world +x
    core::Vector3 up() const;       // world +y
    core::Vector3 forward() const;  // world +z

    core::Vector3 TransformPoint(const core::Vector3& local) const;
    core::Vector3 InverseTransformPoint(const core::Vector3& world) const;
    // Rotation only.
    core::Vector3 TransformDirection(const core::Vector3& local) const;
    core::Vector3 InverseTransformDirection(const core::Vector3& world) const;
    // Rotation and scale, no translation.
    core::Vector3 TransformVector(const core::Vector3& local) const;
    core::Vector3 InverseTransformVector(const core::Vector3& world) const;

    // Moves by delta, along the object's own axes (Self) or the world's.
    void Translate(const core::Vector3& delta, Space relativeTo = Space::Self);
    // Rotates by Euler angles (degrees) about the object's own axes (Self) or the world's.
    void Rotate(const core::Vector3& eulerDegrees, Space relativeTo = Space::Self);

    Transform* parent() const { return parent_; }
    // Last child of the new parent (null: a root of the current scene). With
    // worldPositionStays the world position, rotation and scale are kept; otherwise the local
    // values are. Refused (logged) when parent is this or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    // Null (logged) out of range.
    Transform* GetChild(int32_t index) const;
    // Child by name, or a path "a/b/c" through children (inactive ones included).
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Position among the siblings (roots of a scene count as siblings).
    int32_t GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Moves on with every change of any transform's local placement or parent, in any scene:
    // while it reads the same, no world placement anywhere has changed. Setting a placement to
    // the very bits it holds is no change.
    static uint64_t PlacementGeneration() { return placementGeneration_; }
    // The generation of the last change to a watched transform: while it is not past g, no
    // watched transform has changed after generation g.
    static uint64_t WatchedPlacementGeneration() { return watchedGeneration_; }
    // Watches this transform and its ancestors (for good: the physics world watches the
    // chains above its bodies and colliders). A watched transform put under a new parent
    // makes its new ancestors watched too, so a watched transform's ancestors always are.
    void WatchPlacement() const {
        for (const Transform* t = this; t != nullptr && !t->watched_; t = t->parent_)
            t->watched_ = true;
    }
    // True when neither this transform nor any ancestor has changed after generation g.
    bool PlacementHeldSince(uint64_t g) const {
        for (const Transform* t = this; t != nullptr; t = t->parent_) {
            if (t->changedAt_ > g)
                return false;
        }
        return true;
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend class detail::ObjectRegistry;
    friend class detail::Lifecycle;
    friend class detail::RoutineScheduler;

    void CopyPlacementFrom(Transform& other);
    void Touch() {
        changedAt_ = ++placementGeneration_;
        if (watched_)
            watchedGeneration_ = changedAt_;
    }
    // Writes value into field, a change only when the bits differ.
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) != 0) {
            field = value;
            Touch();
        }
    }

    inline static uint64_t placementGeneration_ = 0;
    inline static uint64_t watchedGeneration_ = 0;

    core::Vector3 localPosition_{0.0f, 0.0f, 0.0f};
    core::Quaternion localRotation_ = core::Quaternion::Identity();
    core::Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t changedAt_ = ++placementGeneration_;
    mutable bool watched_ = false;
};

}  // namespace engine
