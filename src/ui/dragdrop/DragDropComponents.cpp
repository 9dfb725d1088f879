/*
 * Registers the components of both drag-and-drop kits by name, together with the fields and events
 * that can be read and written through that registration. Plain fields go in as member pointers,
 * while the element's two events go through EventGet and EventSet, which expose their persistent
 * calls alone. DragAndDropListenable is registered before the three calvex components that name it
 * as their base.
 */
#include "ui/dragdrop/DragDropComponents.h"

#include "core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RefTraits.h"
#include "engine/ui/UIEvent.h"
#include "ui/dragdrop/DragAndDropContainer.h"
#include "ui/dragdrop/DragAndDropElement.h"
#include "ui/dragdrop/calvex/DragAndDropElement.h"
#include "ui/dragdrop/calvex/DragAndDropListenable.h"
#include "ui/dragdrop/calvex/DragAndDropManager.h"
#include "ui/dragdrop/calvex/DragAndDropReceiver.h"

namespace {

// A scene event field: its persistent calls.
template <class T, class E>
auto EventGet(E T::*event) {
    // The member pointer is captured by value, so the getter stays usable after EventGet has
    // returned.
    return [event](const T& t) { return (t.*event).persistent; };
}
template <class T, class E>
auto EventSet(E T::*event) {
    // Replaces the whole set of persistent calls and leaves the rest of the event as it was.
    return [event](T& t, const engine::PersistentCalls& calls) { (t.*event).persistent = calls; };
}

}  // namespace

void RegisterDragDropComponents() {
    engine::ComponentRegistry::Register<DragAndDropContainer>("DragAndDropContainer")
        .Member("consumeEventOnAcceptDrop", &DragAndDropContainer::consumeEventOnAcceptDrop);
    engine::ComponentRegistry::Register<DragAndDropElement>("DragAndDropElement")
        .Member("tempParent", &DragAndDropElement::tempParent)
        .Member("followDrag", &DragAndDropElement::followDrag)
        .Member("autoDropInTransformContainer", &DragAndDropElement::autoDropInTransformContainer)
        .Member("castsThroughLayers", &DragAndDropElement::castsThroughLayers)
        .Member("pushTimeForMobile", &DragAndDropElement::pushTimeForMobile)
        .Member("forceDragWhenPushTimeReached", &DragAndDropElement::forceDragWhenPushTimeReached)
        .Property("onBeginDrag", EventGet(&DragAndDropElement::onBeginDrag),
                  EventSet(&DragAndDropElement::onBeginDrag))
        .Property("onDrop", EventGet(&DragAndDropElement::onDrop),
                  EventSet(&DragAndDropElement::onDrop));

    // A shared base rather than something to place in a scene, so it gets no factory.
    core::Reflect::Register<calvex::DragAndDropListenable>("calvex::DragAndDropListenable")
        .NoFactory();
    engine::ComponentRegistry::Register<calvex::DragAndDropManager>("calvex::DragAndDropManager")
        .Base<calvex::DragAndDropListenable>()
        .Member("camera", &calvex::DragAndDropManager::camera)
        .Member("castThroughLayers", &calvex::DragAndDropManager::castThroughLayers);
    // The calvex:: prefix keeps this name apart from the other kit's DragAndDropElement,
    // registered above.
    engine::ComponentRegistry::Register<calvex::DragAndDropElement>("calvex::DragAndDropElement")
        .Base<calvex::DragAndDropListenable>();
    engine::ComponentRegistry::Register<calvex::DragAndDropReceiver>("calvex::DragAndDropReceiver")
        .Base<calvex::DragAndDropListenable>();
}
