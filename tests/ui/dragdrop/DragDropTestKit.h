/*
 * Lets a test compare what listeners hear as plain strings. A test gives each Recorder a tag and a
 * log, hooks it up through ListenTo, and later reads the log; recorders that share one log also
 * show the order of calls between them, with the tag telling them apart. The lists are handed a
 * raw pointer to the recorder and nothing here takes it out again, so a recorder has to outlive
 * the dispatches that can reach it.
 */
#pragma once

// A listener of every interface of the element-and-container kit that writes what it hears to
// a shared log ("<tag>:<event>(<argument>)"), and answers drops as told.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "ui/dragdrop/DragAndDropContainer.h"
#include "ui/dragdrop/DragAndDropElement.h"
#include "ui/dragdrop/DragAndDropListeners.h"

namespace dndtest {

using Log = std::vector<std::string>;

// Null gives "-", so a drag over no container is logged as "drag(-)".
inline std::string NameOf(const engine::Component* c) {
    return c ? c->gameObject()->name() : std::string("-");
}

class Recorder : public IDragAndDropElementBeginDrag,
                 public IDragAndDropElementDrag,
                 public IDragAndDropElementDrop,
                 public IDragAndDropElementCancel,
                 public IDragAndDropContainerDragOverEnter,
                 public IDragAndDropContainerDragOver,
                 public IDragAndDropContainerDragOverExit,
                 public IDragAndDropContainerReceiveDrop {
public:
    Recorder(std::string tag, std::shared_ptr<Log> log, bool accept = true)
        : tag_(std::move(tag)), log_(std::move(log)), accept_(accept) {}

    void OnBeginDrag() override { Note("begin"); }
    void OnDrag(DragAndDropContainer* c) override { Note("drag(" + NameOf(c) + ")"); }
    void OnDrop(DragAndDropContainer* c) override { Note("drop(" + NameOf(c) + ")"); }
    void OnCancel() override { Note("cancel"); }
    void OnDragOverEnter(DragAndDropElement* e) override { Note("enter(" + NameOf(e) + ")"); }
    void OnDragOver(DragAndDropElement* e) override { Note("over(" + NameOf(e) + ")"); }
    void OnDragOverExit(DragAndDropElement* e) override { Note("exit(" + NameOf(e) + ")"); }
    // The entry is written before the answer is given, so a refused drop is logged just like an
    // accepted one: tag "A" and element "Piece" give "A:receive(Piece)" either way.
    bool OnReceiveDrop(DragAndDropElement* e) override {
        Note("receive(" + NameOf(e) + ")");
        return accept_;
    }

    // Every container-side list of c.
    void ListenTo(DragAndDropContainer* c) {
        c->AddDragEnterListener(this);
        c->AddDragListener(this);
        c->AddDragExitListener(this);
        c->AddDropListener(this);
    }
    // Every element-side list of e.
    void ListenTo(DragAndDropElement* e) {
        e->AddBeginDragListener(this);
        e->AddDragListener(this);
        e->AddDropListener(this);
        e->AddCancelListener(this);
    }

private:
    void Note(const std::string& what) { log_->push_back(tag_ + ":" + what); }

    std::string tag_;
    std::shared_ptr<Log> log_;
    bool accept_;
};

}  // namespace dndtest
