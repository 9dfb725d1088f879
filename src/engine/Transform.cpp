/*
 * Works out world placement by climbing the parent chain, turns world values back into local ones,
 * and keeps the child and root lists in step with the parent links. position() and rotation() go
 * through small per-thread tables whose entries count only while the change generations show the
 * chain unchanged. Setters that take world values first convert them into the parent's space, then
 * store them through Assign, which moves the generation on when bits differ. SetParent joins both
 * halves: it reads the world values, relinks, then writes them back under the new parent.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Scene.h"

namespace engine {

namespace {

using core::Quaternion;
using core::Vector3;

// A zero scale has no inverse, so it yields 0 rather than infinity: {4, 6, 5} divided by {2, 3, 0}
// gives {2, 2, 0}, and what lay along the flattened axis is lost.
float SafeInverse(float s) {
    return s == 0.0f ? 0.0f : 1.0f / s;
}

Vector3 DivideByScale(const Vector3& v, const Vector3& s) {
    return {v.x * SafeInverse(s.x), v.y * SafeInverse(s.y), v.z * SafeInverse(s.z)};
}

// Finite and not a negative zero.
bool Plain(float c) {
    // Compared as bits because -0.0f == 0.0f is true; an exponent of all ones means infinity or
    // NaN.
    const auto bits = std::bit_cast<uint32_t>(c);
    return bits != 0x80000000u && (bits & 0x7f800000u) != 0x7f800000u;
}

// A point that a level placing nothing (no offset, no turn, unit scale) gives back to the bit:
// finite, and no coordinate a negative zero (such a level adds zeros to each coordinate, and
// -0 + 0 is +0).
bool PassesUnplacedLevels(const Vector3& v) {
    return Plain(v.x) && Plain(v.y) && Plain(v.z);
}

// The same for a rotation: multiplied by the identity on either side it comes back to the bit.
bool PassesUnturnedLevels(const Quaternion& q) {
    return Plain(q.x) && Plain(q.y) && Plain(q.z) && Plain(q.w);
}

// Bitwise on purpose: the negated identity is the same turn but other bits, so it takes the full
// product instead of the shortcut.
bool IsIdentity(const Quaternion& q) {
    static constexpr Quaternion kIdentity = Quaternion::Identity();
    return std::memcmp(&q, &kIdentity, sizeof(Quaternion)) == 0;
}

// No offset, no turn and unit scale, each to the bit (+0, the identity, 1): the match's heroes
// sit under four such levels, which a point crosses unchanged.
bool PlacesNothing(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    static constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};
    static constexpr Vector3 kOne{1.0f, 1.0f, 1.0f};
    return std::memcmp(&position, &kZero, sizeof(Vector3)) == 0 &&
           std::memcmp(&scale, &kOne, sizeof(Vector3)) == 0 && IsIdentity(rotation);
}

template <class T>
int32_t IndexOf(const std::vector<T*>& v, const T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    return it == v.end() ? -1 : static_cast<int32_t>(it - v.begin());
}

// The index is the item's final place, since it is taken out before it goes back in: moving A to 2
// in [A, B, C, D] gives [B, C, A, D]. The early return for a missing item also keeps the clamp
// range valid, as the list then holds at least one item.
template <class T>
void MoveWithin(std::vector<T*>& v, T* item, int32_t index) {
    const int32_t from = IndexOf(v, item);
    if (from < 0) {
        return;
    }
    const int32_t last = static_cast<int32_t>(v.size()) - 1;
    const int32_t to = std::clamp(index, 0, last);
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, item);
}

// World positions as last worked out, a slot for each transform by its address (a transform
// that takes another's slot takes it over): the heroes' positions are read several times
// between two moves. An entry counts while its transform and every ancestor have held since
// the generation it was worked out at, so it holds the very bits the chain gives again; a
// transform made at the address of one gone has a later generation than the entry.
struct KnownPosition {
    const Transform* transform = nullptr;
    uint64_t at = 0;
    Vector3 position;
};
constexpr size_t kKnownPositions = 64;

// Folds the address into 0..63: 0x12340 gives 0x1234 ^ 0x12 = 0x1226, whose remainder by 64 is 38.
// Different transforms can share a slot, so callers must compare the stored pointer before using
// an entry.
size_t KnownSlot(const Transform* t) {
    const auto address = reinterpret_cast<uintptr_t>(t);
    return ((address >> 4) ^ (address >> 12)) % kKnownPositions;
}

// The reference is to a shared slot: a look-up of another transform on the same thread may
// overwrite it while it is held.
KnownPosition& KnownPositionOf(const Transform* t) {
    thread_local std::array<KnownPosition, kKnownPositions> known{};
    return known[KnownSlot(t)];
}

// World rotations the same way: the shadows, the upright labels and the physics write-back
// turn objects under the heroes every frame, each time through the whole parent chain.
struct KnownRotation {
    const Transform* transform = nullptr;
    uint64_t at = 0;
    Quaternion rotation;
};

KnownRotation& KnownRotationOf(const Transform* t) {
    thread_local std::array<KnownRotation, kKnownPositions> known{};
    return known[KnownSlot(t)];
}

}  // namespace

Transform::Transform() = default;
// Going away counts as a change, so code comparing PlacementGeneration, or the watched one if this
// was watched, sees a new number.
Transform::~Transform() {
    Touch();
}

Vector3 Transform::localEulerAngles() const {
    return localRotation_.eulerAngles();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    Assign(localRotation_, Quaternion::Euler(degrees));
}

Vector3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    KnownPosition& known = KnownPositionOf(this);
    if (known.transform != this || !PlacementHeldSince(known.at)) {
        // TransformPoint climbs the chain without using this table, so the slot cannot be taken by
        // another transform meanwhile.
        known = {this, placementGeneration_, parent_->TransformPoint(localPosition_)};
    }
    return known.position;
}

// Under an ancestor with a zero scale on some axis the inverse gives 0 there, so position() may
// not read back the point asked for.
void Transform::SetPosition(const Vector3& world) {
    Assign(localPosition_, parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    if (parent_ == nullptr) {
        return localRotation_;
    }
    KnownRotation& known = KnownRotationOf(this);
    if (known.transform != this || !PlacementHeldSince(known.at)) {
        const Quaternion above = parent_->rotation();
        // The product is skipped only when it would return the same bits, so remembered and fresh
        // values agree exactly.
        const Quaternion world = IsIdentity(localRotation_) && PassesUnturnedLevels(above)
                                     ? above
                                     : above * localRotation_;
        // The parent's own look-up may have taken this slot: fill it again.
        known = {this, placementGeneration_, world};
    }
    return known.rotation;
}

void Transform::SetRotation(const Quaternion& world) {
    if (parent_ == nullptr) {
        Assign(localRotation_, world);
        return;
    }
    // World is above * local, hence local is the inverse of above times world: under a parent
    // turned 90 degrees about y, a world turn of 120 about y is stored as 30.
    const Quaternion above = parent_->rotation();
    Assign(localRotation_, IsIdentity(above) && PassesUnturnedLevels(world)
                               ? world
                               : Quaternion::Inverse(above) * world);
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::right() const {
    return rotation() * Vector3::right();
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up();
}
Vector3 Transform::forward() const {
    return rotation() * Vector3::forward();
}

// Scales, turns, then offsets, and hands the result to the parent. With offset (1, 0, 0), scale 2
// and no turn, (3, 0, 0) becomes (7, 0, 0) in the parent's space.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent =
        PlacesNothing(localPosition_, localRotation_, localScale_) && PassesUnplacedLevels(local)
            ? local
            : localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes the levels from the root down, so the recursion comes first; each level then undoes
// offset, turn and scale in that order. The example of TransformPoint runs back as (7 - 1) / 2 =
// 3.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    if (PlacesNothing(localPosition_, localRotation_, localScale_) &&
        PassesUnplacedLevels(inParent)) {
        return inParent;
    }
    return DivideByScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                         localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ != nullptr ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformVector(world) : world;
    return DivideByScale(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // A Self delta is turned but not scaled, so a length of 1 moves one world unit whatever the
    // scale of the chain.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    // A turn about the own axes multiplies on the right of the local rotation; one about the
    // world's axes multiplies on the left of the world rotation, which SetRotation then brings
    // back to local.
    if (relativeTo == Space::Self) {
        Assign(localRotation_, localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (parent == parent_ || go == nullptr) {
        return;
    }
    // IsChildOf is true for the transform itself, so this also refuses parent == this. A cycle
    // would leave every climb along parent_ without an end.
    if (parent != nullptr && parent->IsChildOf(this)) {
        core::Log::Error("engine", "cannot parent '" + go->name() + "' under its own subtree");
        return;
    }
    if (parent != nullptr && (parent->IsDestroyed() || parent->gameObject() == nullptr)) {
        core::Log::Error("engine", "cannot parent '" + go->name() + "' under a destroyed object");
        return;
    }
    // Read before relinking: afterwards the same calls would go through the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Scene* scene = go->scene();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        // Relies on a transform with a parent being listed in that parent's children_; the result
        // of find is not checked.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (scene != nullptr) {
        auto& roots = scene->roots_;
        auto it = std::find(roots.begin(), roots.end(), go);
        if (it != roots.end()) {
            roots.erase(it);
        }
    }
    parent_ = parent;
    // Also outdates the remembered values of the whole subtree, because PlacementHeldSince climbs
    // from each descendant through this transform.
    Touch();
    if (watched_ && parent_ != nullptr) {
        parent_->WatchPlacement();  // the new ancestors
    }
    if (parent != nullptr) {
        parent->children_.push_back(this);
        Scene* target = parent->gameObject()->scene();
        if (target != scene) {
            // The scene is held by each object, so the whole subtree has to follow the new
            // parent's scene.
            for (GameObject* o : detail::Lifecycle::Subtree(*go)) {
                o->scene_ = target;
            }
        }
    } else if (scene != nullptr) {
        scene->roots_.push_back(go);
    }

    if (worldPositionStays) {
        SetRotation(worldRotation);
        // Divided axis by axis: world scale 6 under a parent of 3 is stored as 2. Written without
        // Assign, as the Touch above has already outdated what was remembered below this
        // transform.
        localScale_ =
            parent != nullptr ? DivideByScale(worldScale, parent->lossyScale()) : worldScale;
        SetPosition(worldPosition);
    }
    // Comes last, when links, scene and placement are all in their final state.
    detail::Lifecycle::RefreshActive(*go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return const_cast<Transform*>(t);
}

// A null ancestor gives false, as the climb stops before comparing null.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= childCount()) {
        core::Log::Error("engine", "child index " + std::to_string(index) + " out of range on '" +
                                       name() + "' (" + std::to_string(childCount()) +
                                       " children)");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Takes one segment a round: "a/b" looks for "a", then "b" below it. The first child of a name
// wins and there is no going back: if two children are named "a" and only the second holds "b",
// the result is null. A trailing slash is ignored, while a leading one asks for a child with an
// empty name.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Transform* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : node->children_) {
            if (child->name() == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    return const_cast<Transform*>(node);
}

void Transform::DetachChildren() {
    // Works on a copy, since SetParent erases each child from children_ during the loop.
    const std::vector<Transform*> children = children_;
    for (Transform* child : children) {
        child->SetParent(nullptr, true);
    }
}

int32_t Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        return IndexOf(parent_->children_, this);
    }
    const GameObject* go = gameObject();
    if (go == nullptr || go->scene() == nullptr) {
        return 0;
    }
    // Gives -1 for an object that has a scene but is not among its roots.
    return IndexOf(go->scene()->roots_, go);
}

// No Touch here: the order among siblings has no part in world placement.
void Transform::SetSiblingIndex(int32_t index) {
    if (parent_ != nullptr) {
        MoveWithin(parent_->children_, this, index);
        return;
    }
    GameObject* go = gameObject();
    if (go != nullptr && go->scene() != nullptr) {
        MoveWithin(go->scene()->roots_, go, index);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(INT32_MAX);
}

void Transform::CopyPlacementFrom(Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    // Watching comes before Touch so that the copied values also move the watched generation on.
    // The parent link is not copied.
    if (other.watched_) {
        WatchPlacement();
    }
    Touch();
}

}  // namespace engine
