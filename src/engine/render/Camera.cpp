/*
 * Maps points between the world and the screen through a perspective or orthographic view, and
 * keeps the enabled cameras findable. Cameras join ActiveSet in OnEnable and leave it in
 * OnDisable, and the lookups walk a snapshot of it. Both mappings take the view's size from
 * HalfExtents, which asks for the aspect and so, unless one is fixed, for the screen size at that
 * moment. A resize therefore shows in the next call with nothing to refresh.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/ActiveSet.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

Camera::ScreenSize DefaultScreen() {
    return Camera::ScreenSize{};
}

// A registration, not per-runtime state: it is not reset with the statics.
Camera::ScreenSource& Source() {
    static Camera::ScreenSource source = &DefaultScreen;
    return source;
}

// Zero must fail here because a fixedAspect_ of 0 means "follow the screen"; NaN and infinity
// would spread into each mapped point.
bool Usable(float v) {
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

float Camera::aspect() const {
    if (hasFixedAspect())
        return fixedAspect_;
    const ScreenSize s = CurrentScreen();
    // The casts come before the division: 1920 by 1080 gives 1.778, where whole numbers would give
    // 1. CurrentScreen keeps both sides at 1 or more, so the divisor is not zero.
    return static_cast<float>(s.width) / static_cast<float>(s.height);
}

void Camera::SetAspect(float value) {
    // A refused value leaves the earlier aspect, fixed or following, as it was.
    if (!Usable(value)) {
        core::Log::Error("render", "camera aspect must be positive, got " + std::to_string(value));
        return;
    }
    fixedAspect_ = value;
}

void Camera::ResetAspect() {
    fixedAspect_ = 0.0f;
}

int32_t Camera::pixelWidth() const {
    return CurrentScreen().width;
}

int32_t Camera::pixelHeight() const {
    return CurrentScreen().height;
}

core::Vector2 Camera::HalfExtents(float distance) const {
    // Perspective grows with distance: 60 degrees at distance 10 gives 10 * tan(30) = 5.77 half
    // height, and 10.26 half width at 16:9. Orthographic ignores the distance.
    const float halfHeight = orthographic
                                 ? orthographicSize
                                 : distance * std::tan(fieldOfView * 0.5f * core::Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

core::Vector3 Camera::WorldToScreenPoint(const core::Vector3& world) const {
    const Transform* t = transform();
    // Undoing the camera's position and then its rotation puts the point in view space, where z is
    // the distance along the viewing direction. The object's scale plays no part.
    const core::Vector3 view = core::Quaternion::Inverse(t->rotation()) * (world - t->position());
    const core::Vector2 half = HalfExtents(view.z);
    float nx = 0.0f;
    float ny = 0.0f;
    // A perspective view has no positive extent at z 0 or behind, so nx and ny stay 0 and the
    // point lands on the screen's centre instead of being divided by zero.
    if (half.x > 0.0f && half.y > 0.0f) {
        nx = view.x / half.x;
        ny = view.y / half.y;
    }
    // Shifts -1..1 to 0..size: nx 0.5 on a 1920 wide screen gives 0.75 * 1920 = 1440. Nothing is
    // clamped, so points outside the view get pixels outside the screen.
    return {(nx * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ny * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z};
}

core::Vector3 Camera::ScreenToWorldPoint(const core::Vector3& screen) const {
    // The inverse needs the distance in screen.z, as WorldToScreenPoint returned it. With z 0 a
    // perspective camera gives its own position for every pixel.
    const core::Vector2 half = HalfExtents(screen.z);
    const float nx = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    const core::Vector3 view{nx * half.x, ny * half.y, screen.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * view;
}

Camera* Camera::main() {
    for (const Ref<Camera>& c : ActiveSet<Camera>::Snapshot()) {
        Camera* cam = c.get();
        if (cam != nullptr && cam->isActiveAndEnabled() && cam->CompareTag("MainCamera"))
            return cam;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> all;
    for (const Ref<Camera>& c : ActiveSet<Camera>::Snapshot()) {
        if (Camera* cam = c.get(); cam != nullptr && cam->isActiveAndEnabled())
            all.push_back(cam);
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return all;
}

void Camera::SetScreenSource(ScreenSource source) {
    Source() = source != nullptr ? source : &DefaultScreen;
}

Camera::ScreenSize Camera::CurrentScreen() {
    ScreenSize s = Source()();
    // A source is outside code: never let a broken one divide by zero.
    s.width = std::max<int32_t>(s.width, 1);
    s.height = std::max<int32_t>(s.height, 1);
    return s;
}

void Camera::OnEnable() {
    ActiveSet<Camera>::Add(this);
}

void Camera::OnDisable() {
    ActiveSet<Camera>::Remove(this);
}

namespace {

// A member pointer lets one table serve both reading and writing, so the two cannot disagree on a
// name.
struct Channel {
    const char* name;
    float Camera::*field;
};

constexpr Channel kChannels[] = {
    {"orthographicSize", &Camera::orthographicSize},
    {"fieldOfView", &Camera::fieldOfView},
    {"depth", &Camera::depth},
    {"nearClipPlane", &Camera::nearClipPlane},
    {"farClipPlane", &Camera::farClipPlane},
};

constexpr std::string_view kBackground = "backgroundColor.";

}  // namespace

bool Camera::TryGetAnimated(std::string_view property, float& value) const {
    if (property.starts_with(kBackground)) {
        // Swaps the prefix, so "backgroundColor.r" is looked up as "color.r". The answer is final:
        // a name with this prefix never reaches the table below.
        const std::string channel = "color." + std::string(property.substr(kBackground.size()));
        return AnimatedColor::TryGet(backgroundColor, channel, value);
    }
    for (const Channel& c : kChannels) {
        if (property == c.name) {
            value = this->*c.field;
            return true;
        }
    }
    return false;
}

bool Camera::TrySetAnimated(std::string_view property, float value) {
    if (property.starts_with(kBackground)) {
        const std::string channel = "color." + std::string(property.substr(kBackground.size()));
        return AnimatedColor::TrySet(backgroundColor, channel, value);
    }
    for (const Channel& c : kChannels) {
        if (property == c.name) {
            this->*c.field = value;
            return true;
        }
    }
    return false;
}

// The aspect is read as 0 while the camera follows the screen, not as the current ratio; storing
// that ratio and setting it again would pin the camera to one screen shape.
void RegisterCameraComponent() {
    ComponentRegistry::Register<Camera>("Camera")
        .Member("orthographic", &Camera::orthographic)
        .Member("orthographicSize", &Camera::orthographicSize)
        .Member("fieldOfView", &Camera::fieldOfView)
        .Member("nearClipPlane", &Camera::nearClipPlane)
        .Member("farClipPlane", &Camera::farClipPlane)
        .Member("depth", &Camera::depth)
        .Member("clearFlags", &Camera::clearFlags)
        .Member("backgroundColor", &Camera::backgroundColor)
        .Property(
            "aspect", [](const Camera& c) { return c.hasFixedAspect() ? c.aspect() : 0.0f; },
            [](Camera& c, float v) {
                // 0 in a scene file: follow the screen.
                if (v == 0.0f)
                    c.ResetAspect();
                else
                    c.SetAspect(v);
            });
}

}  // namespace engine
