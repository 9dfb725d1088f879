/*
 * Drives the UI the way a user would, by queueing pointer, key and text input and then stepping
 * the runtime so that it is processed. Objects are named by slash-separated paths, which Find
 * resolves or reports as a DriverError. Actions on a path first go through ReachablePoint, so a
 * hidden or covered object fails the test instead of being operated anyway. The readers at the end
 * take values straight from the components without stepping a frame.
 */
#include "testing/UIDriver.h"

#include <algorithm>
#include <vector>

#include "core/Mathf.h"
#include "core/TypeName.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

namespace {

std::string Describe(core::Vector2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The persistent scene is not taken from scenes(), so it is added to the local copy. Coming last,
// it is searched after the others.
std::vector<Scene*> AllScenes() {
    std::vector<Scene*> scenes = Runtime::Get().scenes();
    scenes.push_back(&Runtime::Get().persistentScene());
    return scenes;
}

// Climbs from candidate to the top of its hierarchy. The object itself counts as a match, and a
// null candidate does not.
bool IsSelfOrBelow(const GameObject* candidate, const GameObject* root) {
    for (const Transform* t = candidate ? candidate->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (t->gameObject() == root)
            return true;
    }
    return false;
}

std::string PathOf(const GameObject* go) {
    std::string path;
    for (const Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        // Built from the leaf upwards by prepending: "Button", then "Panel/Button", then
        // "Canvas/Panel/Button".
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

}  // namespace

UIDriver::UIDriver(double frameSeconds, int32_t pointerId)
    : frameSeconds_(frameSeconds), pointerId_(pointerId) {
    UISystem::EnsureInstalled();
}

// Always throws, so code after a failed check can use the value without testing it again.
void UIDriver::Fail(const std::string& message) const {
    throw DriverError(message);
}

GameObject* UIDriver::TryFind(std::string_view path) const {
    // A leading slash is optional: "/Canvas/Button" and "Canvas/Button" name the same object.
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Scene* scene : AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName)
                continue;
            if (slash == std::string_view::npos)
                return root;
            // Several roots may share a name, so when the rest of the path is not under this one
            // the search goes on with the next.
            if (Transform* t = root->transform()->Find(path.substr(slash + 1)))
                return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* UIDriver::Find(std::string_view path) const {
    if (GameObject* go = TryFind(path))
        return go;
    // Say how far the path got.
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    std::string found;
    std::string_view probe;
    size_t at = 0;
    // Tries ever longer prefixes. For "Canvas/Panel/Button" with no Panel, "Canvas" succeeds and
    // "Canvas/Panel" fails, so the message says that the path was found up to "Canvas".
    while (at != std::string_view::npos) {
        const size_t next = rest.find('/', at);
        probe = rest.substr(0, next);
        if (TryFind(probe) == nullptr)
            break;
        found = std::string(probe);
        at = next == std::string_view::npos ? next : next + 1;
    }
    Fail("no object '" + std::string(path) + "'" +
         (found.empty() ? " (no such root)" : " (found up to '" + found + "')"));
}

void UIDriver::Frame(int count) {
    // Each step advances by the same frameSeconds_, so the time that passes depends on the count
    // and not on the speed of the machine.
    for (int i = 0; i < count; ++i)
        Runtime::Get().Step(frameSeconds_);
}

void UIDriver::PointerDownAt(core::Vector2 p) {
    // Input is only queued here; the frame that follows is what lets the UI react to it.
    Input::QueuePointerDown(pointerId_, p);
    Frame();
}

void UIDriver::PointerMoveTo(core::Vector2 p) {
    Input::QueuePointerMove(pointerId_, p);
    Frame();
}

void UIDriver::PointerUpAt(core::Vector2 p) {
    Input::QueuePointerUp(pointerId_, p);
    Frame();
}

// Press and release fall in separate frames, so the UI sees the pointer held down in between.
void UIDriver::TapAt(core::Vector2 p) {
    PointerDownAt(p);
    PointerUpAt(p);
}

GameObject* UIDriver::TopMostAt(core::Vector2 p) const {
    // Brings layout up to date first, so that changes made since the last frame count in the
    // raycast.
    Canvas::ForceUpdateCanvases();
    const std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

core::Rect UIDriver::ScreenRectOf(std::string_view path) const {
    GameObject* go = Find(path);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (rt == nullptr)
        Fail("'" + std::string(path) + "' is not a UI object (no RectTransform)");
    Canvas::ForceUpdateCanvases();
    return RectTransformUtility::ScreenRect(*rt);
}

core::Vector2 UIDriver::ScreenCenterOf(std::string_view path) const {
    return ScreenRectOf(path).center();
}

core::Vector2 UIDriver::ReachablePoint(std::string_view path) const {
    return ReachablePoint(Find(path));
}

// Returns the centre of the object's screen rectangle, and only if a pointer there would reach it.
// No other point is tried, so an object covered just at its centre counts as covered. Each failed
// check has its own message, to tell an inactive object from one that is covered or takes no
// raycasts.
core::Vector2 UIDriver::ReachablePoint(GameObject* go) const {
    if (go == nullptr)
        Fail("no object to reach");
    const std::string path = PathOf(go);
    if (!go->activeInHierarchy())
        Fail("'" + path + "' is not active");
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (rt == nullptr)
        Fail("'" + path + "' is not a UI object (no RectTransform)");
    Canvas::ForceUpdateCanvases();
    const core::Vector2 p = RectTransformUtility::ScreenRect(*rt).center();
    GameObject* top = TopMostAt(p);
    if (top == nullptr) {
        Fail("nothing at " + Describe(p) + " takes the pointer for '" + path +
             "' (not a raycast target, or no GraphicRaycaster on its canvas?)");
    }
    // A hit on a descendant is accepted, such as the label inside a button.
    if (!IsSelfOrBelow(top, go))
        Fail("'" + path + "' is covered by '" + PathOf(top) + "' at " + Describe(p));
    return p;
}

void UIDriver::Press(std::string_view path) {
    TapAt(ReachablePoint(path));
}

void UIDriver::Press(GameObject* object) {
    TapAt(ReachablePoint(object));
}

void UIDriver::Drag(core::Vector2 from, core::Vector2 to, int steps) {
    // At least one move is made, which also keeps the division below from being by zero.
    steps = std::max(1, steps);
    PointerDownAt(from);
    // With 4 steps the moves go to 0.25, 0.5, 0.75 and 1 of the way, one frame each, so the last
    // lands on the target before the release.
    for (int i = 1; i <= steps; ++i) {
        PointerMoveTo(core::Vector2::LerpUnclamped(
            from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    PointerUpAt(to);
}

void UIDriver::Drag(std::string_view path, core::Vector2 offset, int steps) {
    // Only the starting point has to be reachable; the end of the drag may lie over anything.
    const core::Vector2 from = ReachablePoint(path);
    Drag(from, from + offset, steps);
}

void UIDriver::Scroll(std::string_view path, core::Vector2 wheelDelta) {
    Input::QueueScroll(ReachablePoint(path), wheelDelta);
    Frame();
}

void UIDriver::Toggle(std::string_view path) {
    // Qualified because inside this class the plain name Toggle means this method.
    Get<engine::Toggle>(path);
    Press(path);
}

void UIDriver::Slide(std::string_view path, float normalizedValue) {
    Slider& slider = Get<Slider>(path);
    RectTransform* track = slider.trackRect();
    if (track == nullptr)
        Fail("slider '" + std::string(path) + "' has neither a handle nor a fill with a parent");
    // The track's rectangle is read next, so its layout has to be current.
    Canvas::ForceUpdateCanvases();
    const core::Rect r = RectTransformUtility::GetRect(*track);
    const bool vertical = slider.direction == SliderDirection::BottomToTop ||
                          slider.direction == SliderDirection::TopToBottom;
    const bool reverse = slider.direction == SliderDirection::RightToLeft ||
                         slider.direction == SliderDirection::TopToBottom;
    // Reversed directions count from the far end. Right to left at 0.25 gives n = 0.75, and on a
    // track from x = -100 with width 200 the target is -100 + 200 * 0.75 = 50. Values outside 0 to
    // 1 are clamped to the ends.
    const float n = core::Mathf::Clamp01(reverse ? 1.0f - normalizedValue : normalizedValue);
    core::Vector2 local = r.center();
    local[vertical ? 1 : 0] = r.min()[vertical ? 1 : 0] + r.size()[vertical ? 1 : 0] * n;
    // The point was computed in the track's own space, while the pointer works in screen space.
    const core::Vector2 target = RectTransformUtility::WorldToScreenPoint(
        *track, track->TransformPoint(core::Vector3(local)));
    if (RectTransform* handle = slider.handleRect.get()) {
        // Taken at its centre, the handle follows the pointer exactly.
        const core::Vector2 from = RectTransformUtility::ScreenCenter(*handle);
        Drag(from, target, 4);
    } else {
        // With no handle to take hold of, the track itself is tapped at the target point.
        TapAt(target);
    }
}

void UIDriver::Type(std::string_view path, std::string_view text) {
    InputField& field = Get<InputField>(path);
    // A field that already has the focus is not pressed again, so several calls can type one after
    // the other.
    if (!field.isFocused())
        Press(path);
    // Tested again because the press may not have given the focus; the text would then not reach
    // this field.
    if (!field.isFocused())
        Fail("input field '" + std::string(path) + "' did not take the focus (interactable?)");
    Input::QueueText(text);
    Frame();
}

void UIDriver::EndEdit(std::string_view path) {
    InputField& field = Get<InputField>(path);
    // The key press below is not addressed to a field, so the focus must be on this one first.
    if (!field.isFocused())
        Fail("input field '" + std::string(path) + "' is not being edited");
    Key(KeyCode::Return);
}

void UIDriver::Back() {
    Key(KeyCode::Escape);
}

void UIDriver::Key(KeyCode key) {
    Input::QueueKeyPress(key);
    Frame();
}

std::string UIDriver::TextOf(std::string_view path) const {
    GameObject* go = Find(path);
    // The object's own text comes first, then an input field's content, then a text further down.
    // The field is asked before its children so that its content is returned and not that of some
    // child label, while a button's path gives its caption.
    if (auto* text = go->GetComponent<Text>())
        return text->text();
    if (auto* field = go->GetComponent<InputField>())
        return field->text();
    if (auto* text = go->GetComponentInChildren<Text>())
        return text->text();
    Fail("'" + std::string(path) + "' shows no text");
}

core::Color UIDriver::ColorOf(std::string_view path) const {
    return Get<Graphic>(path).color;
}
core::Color UIDriver::DisplayedColorOf(std::string_view path) const {
    return Get<Graphic>(path).displayedColor();
}
float UIDriver::FillOf(std::string_view path) const {
    return Get<Image>(path).fillAmount();
}
bool UIDriver::IsActive(std::string_view path) const {
    return Find(path)->activeInHierarchy();
}

bool UIDriver::IsInteractable(std::string_view path) const {
    const Selectable& s = Get<Selectable>(path);
    // An enabled control under an inactive parent counts as not interactable, since it cannot be
    // pressed.
    return s.gameObject()->activeInHierarchy() && s.IsInteractable();
}

bool UIDriver::IsOn(std::string_view path) const {
    return Get<engine::Toggle>(path).isOn();
}

float UIDriver::ValueOf(std::string_view path) const {
    GameObject* go = Find(path);
    // A slider is preferred if the object has both components; with neither the call fails instead
    // of returning a made-up number.
    if (auto* slider = go->GetComponent<Slider>())
        return slider->value();
    if (auto* bar = go->GetComponent<Scrollbar>())
        return bar->value();
    Fail("'" + std::string(path) + "' is neither a slider nor a scrollbar");
}

std::shared_ptr<Sprite> UIDriver::SpriteOf(std::string_view path) const {
    return Get<Image>(path).activeSprite();
}
std::shared_ptr<Material> UIDriver::MaterialOf(std::string_view path) const {
    return Get<Graphic>(path).material;
}

}  // namespace engine::testing
