#include "framework/managers/MessageBoxes.h"

#include <stdexcept>

#include "core/TextForm.h"
#include "engine/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "framework/managers/ImmediateGui.h"
#include "serializer/OstrelExceptions.h"

namespace Ostrel {

// --- UBaseMessageBox ---

void UBaseMessageBox::Awake() {
    handle_ = std::make_shared<UMessageBoxHandle>();
    handle_->box = this;
    windowFunction = [this](int32_t id) { WinAlert(id); };
}

void UBaseMessageBox::message(const UMessagePtr& msg) {
    message_ = msg;
    if (!msg) {
        return;
    }
    engine::Ref<UBaseMessageBox> self(this);
    msg->onEvent += [self](const UEvent& e) {
        if (self) {
            self->OnMessageEvent(e);
        }
    };
}

void UBaseMessageBox::OnMessageEvent(const UEvent& uEvent) {
    if (onEvent.Count() > 0) {
        onEvent.Invoke(uEvent.PassedOn(core::Value(handle_)));
    }
}

void UBaseMessageBox::WinAlert(int32_t id) {
    ImmediateGui& gui = ImmediateGui::Current();
    gui.Label(content);
    gui.FlexibleSpace();
    gui.BeginHorizontal();
    if (message_) {
        // Over a copy: a click may change the buttons.
        const std::vector<UMessageButtonPtr> buttons = message_->Buttons();
        for (const UMessageButtonPtr& button : buttons) {
            if (button && gui.Button(button->label)) {
                button->Click();
            }
        }
    }
    gui.EndHorizontal();
    gui.BringWindowToFront(id);
}

// --- UBaseMessageGui ---

void UBaseMessageGui::Start() {
    _msgId = startMessageGuiId;
    engine::Ref<UBaseMessageGui> self(this);
    // Never unsubscribed; a destroyed GUI simply stops answering.
    MessageManager::OnMessageStart += [self](const UMessagePtr& message) {
        if (self) {
            self->OnMessage(message);
        }
    };
}

void UBaseMessageGui::AddWorker(const core::Value& messageType, UMessageWorker worker) {
    for (const auto& [type, existing] : workers) {
        if (type == messageType) {
            throw DuplicateKeyError("A duplicate key : " + core::ToText(messageType) + ".");
        }
    }
    workers.emplace_back(messageType, std::move(worker));
}

const UMessageWorker& UBaseMessageGui::WorkerFor(const core::Value& type) const {
    for (const auto& [key, worker] : workers) {
        if (key == type) {
            return worker;
        }
    }
    throw std::out_of_range("UBaseMessageGui: no worker for the message type " +
                            core::ToText(type));
}

const UMessageWorker& UBaseMessageGui::WorkerFor(const UBaseMessageBox& box) const {
    return WorkerFor(box.message() ? box.message()->messageType : core::Value());
}

void UBaseMessageGui::Run(const UMessageWorker::MessageGuiEvent& routine, UBaseMessageBox& box) {
    if (routine) {
        StartCoroutine(routine(box));
    }
}

void UBaseMessageGui::OnMessage(const UMessagePtr& inmsg) {
    if (!inmsg) {
        return;
    }
    const UMessageWorker& worker = WorkerFor(inmsg->messageType);
    UBaseMessageBox* box = worker.component ? worker.component(*gameObject())
                                            : gameObject()->AddComponent<UBaseMessageBox>();
    if (!box) {
        throw std::runtime_error("UBaseMessageGui: the worker made no box");
    }
    box->msgId = _msgId;
    ++_msgId;
    box->message(inmsg);
    box->rect = worker.rect;
    box->content = inmsg->text;
    engine::Ref<UBaseMessageGui> self(this);
    box->onEvent += [self](const UEvent& e) {
        if (self) {
            self->OnClick(e);
        }
    };
    _msgs.emplace_back(box);
    Run(worker.shower, *box);
}

void UBaseMessageGui::OnClick(const UEvent& uEvent) {
    const auto handle = uEvent.owner.AsObjectOf<UMessageBoxHandle>();
    if (handle && handle->box) {
        Run(WorkerFor(*handle->box).hider, *handle->box);
    }
}

void UBaseMessageGui::Showed(UBaseMessageBox& uMessageBox) {
    StartCoroutine(IShowed(engine::Ref<UBaseMessageBox>(&uMessageBox)));
}

void UBaseMessageGui::Hide(UBaseMessageBox& uMessageBox) {
    Run(WorkerFor(uMessageBox).hider, uMessageBox);
}

engine::Routine UBaseMessageGui::IShowed(engine::Ref<UBaseMessageBox> box) {
    co_await engine::WaitForSeconds(1.0f);
    if (!box) {
        co_return;
    }
    core::Vector2 pointer;
    if (pointerPosition) {
        pointer = pointerPosition();
    } else {
        const core::Vector3 mouse = engine::Input::mousePosition();
        pointer = core::Vector2(mouse.x, static_cast<float>(engine::Screen::height()) - mouse.y);
    }
    const bool hasButtons = box->message() && !box->message()->Buttons().empty();
    const UMessageWorker& worker = WorkerFor(*box);
    Run(hasButtons && box->rect.Contains(pointer) ? worker.showed : worker.hider, *box);
}

void UBaseMessageGui::OnGUI() {
    ImmediateGui& gui = ImmediateGui::Current();
    const std::vector<engine::Ref<UBaseMessageBox>> boxes = _msgs;
    for (const engine::Ref<UBaseMessageBox>& box : boxes) {
        if (box && box->visible) {
            box->rect = gui.Window(box->msgId, box->rect, box->windowFunction, "");
        }
    }
}

}  // namespace Ostrel
