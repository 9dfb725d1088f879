#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Rect.h"
#include "core/Vector.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/managers/FrameworkTools.h"
#include "framework/managers/MessageManager.h"

namespace Ostrel {

class UBaseMessageBox;

// Stands for a box inside events (their owner): boxes are scene components, not values.
struct UMessageBoxHandle : core::Reflectable {
    engine::Ref<UBaseMessageBox> box;
};

// One message shown as a window of the immediate-mode GUI.
class UBaseMessageBox : public engine::Behaviour {
public:
    core::Rect rect;
    bool visible = false;
    int32_t msgId = 1001;
    std::string content;
    std::function<void(int32_t id)> windowFunction;
    UMessageEvent onEvent;

    const UMessagePtr& message() const { return message_; }
    void message(const UMessagePtr& msg);
    void WinAlert(int32_t id);
    void OnMessageEvent(const UEvent& uEvent);

    void Awake() override;

private:
    UMessagePtr message_;
    std::shared_ptr<UMessageBoxHandle> handle_;
};

class UBaseMessageGui;

struct UMessageWorker {
    // Returns the routine that shows, keeps or hides the box; the GUI starts it at once.
    using MessageGuiEvent = std::function<engine::Routine(UBaseMessageBox& msgGui)>;

    core::Rect rect;
    MessageGuiEvent shower;
    MessageGuiEvent showed;
    MessageGuiEvent hider;
    // Adds the box of this type to the GUI's object (a plain UBaseMessageBox when unset).
    std::function<UBaseMessageBox*(engine::GameObject&)> component;
};

// Listens to the message manager and shows each message as a box, with the show, hover and
// hide behaviour of the worker registered for its type.
class UBaseMessageGui : public GuiBehaviour {
public:
    int32_t startMessageGuiId = 1000;
    // The pointer in GUI coordinates (origin top left): the mouse, y flipped, by default.
    std::function<core::Vector2()> pointerPosition;

    // Throws DuplicateKeyError for a type that has a worker.
    void AddWorker(const core::Value& messageType, UMessageWorker worker);
    void Showed(UBaseMessageBox& uMessageBox);
    void Hide(UBaseMessageBox& uMessageBox);

    void OnMessage(const UMessagePtr& inmsg);
    void OnClick(const UEvent& uEvent);

    void Start() override;
    void OnGUI() override;

    const std::vector<engine::Ref<UBaseMessageBox>>& Boxes() const { return _msgs; }
    static int32_t NextId() { return _msgId; }

private:
    const UMessageWorker& WorkerFor(const UBaseMessageBox& box) const;
    const UMessageWorker& WorkerFor(const core::Value& type) const;
    void Run(const UMessageWorker::MessageGuiEvent& routine, UBaseMessageBox& box);
    engine::Routine IShowed(engine::Ref<UBaseMessageBox> box);

    static inline int32_t _msgId = 1000;
    std::vector<engine::Ref<UBaseMessageBox>> _msgs;
    std::vector<std::pair<core::Value, UMessageWorker>> workers;
};

}  // namespace Ostrel
