#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace engine {

// Keys by the usual engine numbering: printable keys are their lower-case ASCII code
// (static_cast<KeyCode>('a')).
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Keypad0 = 256,
    Keypad1 = 257,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
    LeftShift = 304,
    LeftControl = 306,
};

// Mouse pointers carry negative ids, touches their finger id (0 and up).
constexpr int32_t kMouseLeftId = -1;
constexpr int32_t kMouseRightId = -2;
constexpr int32_t kMouseMiddleId = -3;

// One raw input event as a presenter (or a test) reports it. Positions are screen pixels,
// origin at the bottom left.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        Scroll,
        KeyDown,
        KeyUp,
        Text
    };
    Type type = Type::PointerMove;
    int32_t pointerId = kMouseLeftId;
    core::Vector2 position;
    core::Vector2 delta;  // scroll amount for Scroll
    KeyCode key = KeyCode::None;
    std::string text;  // UTF-8, for Text
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    core::Vector2 position;
    core::Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The polled input state that game code reads each frame, and the queue of raw events behind
// it. Events queued between frames are applied at the start of the next frame's input step, in
// order; the event system then dispatches the same events to the UI. The first touch also acts
// as mouse button 0, as on phones.
class Input {
public:
    static void Queue(InputEvent event);
    static void QueuePointerDown(int32_t pointerId, core::Vector2 position);
    static void QueuePointerMove(int32_t pointerId, core::Vector2 position);
    static void QueuePointerUp(int32_t pointerId, core::Vector2 position);
    static void QueueScroll(core::Vector2 position, core::Vector2 delta);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    // A key pressed and released within one frame.
    static void QueueKeyPress(KeyCode key);
    // Typed text (UTF-8); control characters are dropped.
    static void QueueText(std::string_view text);
    static size_t queuedCount();

    // Runs at the start of the frame's input step: the queued events become this frame's, up
    // to and with the first press or release (the rest wait for the next frame, so that each
    // press and release is read where it happened).
    static void BeginFrame();
    static const std::vector<InputEvent>& frameEvents();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static core::Vector3 mousePosition();
    static core::Vector2 mouseScrollDelta();

    static int32_t touchCount();
    // Null-safe: out of range gives a default touch (logged).
    static Touch GetTouch(int32_t index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed during this frame.
    static const std::string& inputString();
};

}  // namespace engine
