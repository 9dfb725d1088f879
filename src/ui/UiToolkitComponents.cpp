/*
 * Calls the registration function of one toolkit area after another, so that a single call at
 * start-up covers them. A new area joins by adding its header and its call here.
 */
#include "ui/UiToolkitComponents.h"

#include "ui/camera/CameraComponents.h"
#include "ui/curves/CurveComponents.h"
#include "ui/dragdrop/DragDropComponents.h"
#include "ui/effects/EffectComponents.h"
#include "ui/gamepopups/GamePopupComponents.h"
#include "ui/layout/LayoutComponents.h"
#include "ui/popups/PopupComponents.h"
#include "ui/scroll/ScrollComponents.h"
#include "ui/widgets/WidgetComponents.h"

void RegisterUiToolkitComponents() {
    RegisterPopupComponents();
    RegisterGamePopupComponents();
    RegisterWidgetComponents();
    RegisterScrollComponents();
    RegisterLayoutComponents();
    RegisterDragDropComponents();
    RegisterCurveComponents();
    RegisterEffectComponents();
    RegisterCameraComponents();
}
