/*
 * Gathers raw events in a queue and turns them, one frame's share at a time, into state that can
 * be polled. The queueing functions only append; the polled state changes when BeginFrame clears
 * the one-frame flags, applies the next events through Apply and keeps them in frame for readers
 * that need their order. The getters then just read. Everything sits in the one InputState behind
 * State(), which the callback registered with core::Statics sets back to its defaults.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

struct ButtonState {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
};

// Two lifetimes share this struct. The held flags, heldKeys, touches and mousePosition carry over
// from frame to frame, while the down and up flags, keysDown, keysUp, text and scrollDelta
// describe one frame and are cleared by BeginFrame.
struct InputState {
    std::vector<InputEvent> queue;
    std::vector<InputEvent> frame;
    ButtonState mouse[3];
    core::Vector2 mousePosition;
    core::Vector2 scrollDelta;
    std::vector<Touch> touches;
    std::set<int32_t> heldKeys;
    std::set<int32_t> keysDown;
    std::set<int32_t> keysUp;
    std::string text;
    bool multiTouch = true;
};

InputState& State() {
    static InputState state;
    // Registers once, on the first call. The callback calls State() itself, so it must not run
    // inside Register, where this static is still being initialised.
    static const bool registered = [] {
        core::Statics::Register("engine.Input", [] { State() = InputState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

int MouseIndex(int32_t pointerId) {
    return -pointerId - 1;
}  // -1 -> 0, -2 -> 1, -3 -> 2

// The pointer goes into the touches vector and is void once a touch is added or erased.
Touch* FindTouch(InputState& s, int32_t id) {
    for (Touch& t : s.touches) {
        if (t.fingerId == id)
            return &t;
    }
    return nullptr;
}

// The first touch stands in for mouse button 0.
bool IsPrimaryTouch(const InputState& s, int32_t id) {
    // Touches are kept in order of arrival, so the front is the oldest one still listed. Once it
    // is erased, the next touch takes over the mouse position.
    return id >= 0 && !s.touches.empty() && s.touches.front().fingerId == id;
}

void Press(ButtonState& b) {
    b.held = true;
    b.down = true;
}
// The up flag stays for the rest of the frame, which lets GetMouseButton still report the button
// after held is gone.
void Release(ButtonState& b) {
    b.held = false;
    b.up = true;
}

void ApplyPointer(InputState& s, const InputEvent& e) {
    if (e.pointerId < 0) {
        const int index = MouseIndex(e.pointerId);
        // An id such as -4 gives index 3 and is dropped before it can move the mouse or index past
        // the array.
        if (index < 0 || index > 2)
            return;
        s.mousePosition = e.position;
        if (e.type == InputEvent::Type::PointerDown)
            Press(s.mouse[index]);
        if (e.type == InputEvent::Type::PointerUp || e.type == InputEvent::Type::PointerCancel) {
            Release(s.mouse[index]);
        }
        return;
    }
    Touch* t = FindTouch(s, e.pointerId);
    if (e.type == InputEvent::Type::PointerDown) {
        // A second press of a listed finger restarts its entry, so finger ids stay unique in the
        // list.
        if (t == nullptr) {
            if (!s.multiTouch && !s.touches.empty())
                return;  // only the first touch counts
            s.touches.push_back(Touch{e.pointerId, e.position, {}, TouchPhase::Began});
            // Taken after push_back, which may move the vector's elements.
            t = &s.touches.back();
        }
        t->phase = TouchPhase::Began;
        t->position = e.position;
        if (IsPrimaryTouch(s, e.pointerId)) {
            Press(s.mouse[0]);
            s.mousePosition = e.position;
        }
        return;
    }
    // Moves and releases of an unlisted finger end here. That covers a second finger refused while
    // multi-touch is off: its press added no entry, so the rest of its events have no effect.
    if (t == nullptr)
        return;
    // Several moves in one frame add up: from 10 to 13 to 18 gives a delta of 8. The old position
    // is needed here, so it is overwritten only afterwards.
    t->deltaPosition = t->deltaPosition + (e.position - t->position);
    t->position = e.position;
    const bool primary = IsPrimaryTouch(s, e.pointerId);
    if (primary)
        s.mousePosition = e.position;
    if (e.type == InputEvent::Type::PointerMove) {
        if (t->phase != TouchPhase::Began)
            t->phase = TouchPhase::Moved;
    } else {
        // The touch stays listed with this phase until the next BeginFrame, so readers get one
        // frame to see it end.
        t->phase = e.type == InputEvent::Type::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        if (primary)
            Release(s.mouse[0]);
    }
}

void Apply(InputState& s, const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel:
            ApplyPointer(s, e);
            break;
        case InputEvent::Type::Scroll:
            s.mousePosition = e.position;
            s.scrollDelta = s.scrollDelta + e.delta;
            break;
        case InputEvent::Type::KeyDown:
            // A repeated KeyDown of a held key is no new press for GetKeyDown, but the event
            // itself still stands in frameEvents.
            if (s.heldKeys.insert(static_cast<int32_t>(e.key)).second)
                s.keysDown.insert(static_cast<int32_t>(e.key));
            break;
        case InputEvent::Type::KeyUp:
            // A release of a key that was not held is ignored.
            if (s.heldKeys.erase(static_cast<int32_t>(e.key)) > 0)
                s.keysUp.insert(static_cast<int32_t>(e.key));
            break;
        case InputEvent::Type::Text:
            s.text += e.text;
            break;
    }
}

// Key events do not end the frame, so both halves of QueueKeyPress are applied in the same one.
bool EndsFrame(const InputEvent& e) {
    return e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerUp ||
           e.type == InputEvent::Type::PointerCancel;
}

bool ValidButton(int button) {
    return button >= 0 && button <= 2;
}

}  // namespace

void Input::Queue(InputEvent event) {
    // Whoever feeds input needs the frame to take it in.
    UISystem::EnsureInstalled();
    State().queue.push_back(std::move(event));
}

void Input::QueuePointerDown(int32_t pointerId, core::Vector2 position) {
    Queue(InputEvent{InputEvent::Type::PointerDown, pointerId, position, {}, KeyCode::None, {}});
}
void Input::QueuePointerMove(int32_t pointerId, core::Vector2 position) {
    Queue(InputEvent{InputEvent::Type::PointerMove, pointerId, position, {}, KeyCode::None, {}});
}
void Input::QueuePointerUp(int32_t pointerId, core::Vector2 position) {
    Queue(InputEvent{InputEvent::Type::PointerUp, pointerId, position, {}, KeyCode::None, {}});
}
void Input::QueueScroll(core::Vector2 position, core::Vector2 delta) {
    Queue(InputEvent{InputEvent::Type::Scroll, kMouseLeftId, position, delta, KeyCode::None, {}});
}
void Input::QueueKeyDown(KeyCode key) {
    Queue(InputEvent{InputEvent::Type::KeyDown, kMouseLeftId, {}, {}, key, {}});
}
void Input::QueueKeyUp(KeyCode key) {
    Queue(InputEvent{InputEvent::Type::KeyUp, kMouseLeftId, {}, {}, key, {}});
}
void Input::QueueKeyPress(KeyCode key) {
    QueueKeyDown(key);
    QueueKeyUp(key);
}

void Input::QueueText(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        // Made unsigned because char may be signed: the bytes of a multi-byte UTF-8 character are
        // 0x80 and up and must pass the test below. "a\nb" is queued as "ab", and text of control
        // characters alone queues nothing.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F)
            clean.push_back(c);
    }
    if (!clean.empty())
        Queue(InputEvent{InputEvent::Type::Text, kMouseLeftId, {}, {}, KeyCode::None, clean});
}

size_t Input::queuedCount() {
    return State().queue.size();
}

// Has to run before the frame's readers, and once per frame: a second call would clear presses
// that nobody has read yet. The clearing comes before the events are applied, or it would wipe out
// their effect.
void Input::BeginFrame() {
    InputState& s = State();
    for (ButtonState& b : s.mouse)
        b.down = b.up = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    s.scrollDelta = {};
    // Touches that ended last frame are gone; the others stand still until they move.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A press or a release ends the frame's share of the queue: what came after it waits for
    // the next frame. On a slow frame a whole flick (press, moves, release) arrives at once,
    // and a reader of the buttons' state would see the press where the pointer ended.
    s.frame.clear();
    size_t taken = 0;
    // A queue of move, press, move, release takes two frames: the first gets move and press, the
    // second move and release. Without a press or release the whole queue goes into one frame.
    while (taken < s.queue.size()) {
        const InputEvent& e = s.queue[taken++];
        s.frame.push_back(e);
        Apply(s, e);
        if (EndsFrame(e))
            break;
    }
    // Erased in one go after the loop, because e refers into the queue while it is applied.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(taken));
}

// The next BeginFrame overwrites this list, so a caller that needs the events longer has to copy
// them.
const std::vector<InputEvent>& Input::frameEvents() {
    return State().frame;
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().mouse[button].down;
}
// Still true in the frame of the release, when held is already false.
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && (State().mouse[button].held || State().mouse[button].up);
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().mouse[button].up;
}
core::Vector3 Input::mousePosition() {
    return core::Vector3(State().mousePosition);
}
core::Vector2 Input::mouseScrollDelta() {
    return State().scrollDelta;
}

int32_t Input::touchCount() {
    return static_cast<int32_t>(State().touches.size());
}

// Gives a copy, which does not follow the finger in later frames.
Touch Input::GetTouch(int32_t index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int32_t>(touches.size())) {
        core::Log::Error("ui", "touch index " + std::to_string(index) + " out of range");
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
    return State().multiTouch;
}
// Switching it off keeps the touches already listed; it only stops new ones from joining them.
void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}

bool Input::GetKeyDown(KeyCode key) {
    return State().keysDown.count(static_cast<int32_t>(key)) > 0;
}
bool Input::GetKey(KeyCode key) {
    const int32_t k = static_cast<int32_t>(key);
    // A key pressed and released in one frame has already left heldKeys, so keysUp is what makes
    // it count as held for that frame.
    return State().heldKeys.count(k) > 0 || State().keysUp.count(k) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keysUp.count(static_cast<int32_t>(key)) > 0;
}
// Mouse buttons count as keys here, and so does the first touch, since it presses button 0.
bool Input::anyKeyDown() {
    const InputState& s = State();
    return !s.keysDown.empty() || s.mouse[0].down || s.mouse[1].down || s.mouse[2].down;
}
const std::string& Input::inputString() {
    return State().text;
}

}  // namespace engine
