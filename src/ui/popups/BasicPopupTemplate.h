#pragma once

#include "core/ReflectTraits.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/popups/PopupTemplate.h"

// The templates of the generic pop-ups. The smaller and alternative variants are passed
// explicitly by the callers that want them.
struct BasicPopupTemplate {
    PopupTemplate defaultPositiveNegative{"popups/PopupConfirm"};              // PopupConfirm
    PopupTemplate defaultPositiveNegativeLittle{"popups/PopupConfirmLittle"};  // PopupConfirm
    PopupTemplate defaultAlert{"popups/PopupAlert"};                           // PopupAlert
    PopupTemplate defaultAlertConfirm{"popups/PopupAlertConfirm"};             // PopupAlert
    PopupTemplate defaultPopupAlertLittle{"popups/PopupAlertLittle"};          // PopupAlert
    PopupTemplate defaultEnum{"popups/PopupEnum"};                             // PopupEnum
    PopupTemplate defaultBlockAlert{"popups/PopupBlockAlert"};                 // PopupBlockAlert
    PopupTemplate defaultAlertInputText{"popups/PopupAlertInputText"};  // PopupAlertInputText
    PopupTemplate defaultAlertMultiText{"popups/PopupAlertMultiText"};  // PopupAlertMultiText
};

// The scene singleton holding the generic pop-ups' templates: the last one created is the
// instance.
class BasicPopupTemplateBehaviour : public engine::Behaviour {
public:
    BasicPopupTemplateBehaviour();
    ~BasicPopupTemplateBehaviour() override;

    BasicPopupTemplate defaultTemplate;

    // Null when no such object exists; Templates() throws PopupTemplateError then.
    static engine::Ref<BasicPopupTemplateBehaviour> instance();
    static const BasicPopupTemplate& Templates();

    void Awake() override;

    static void Register();
};

namespace core {
// Scene form: a table of template names by field; a missing key keeps the default.
CORE_DECLARE_REFLECT_TRAITS(BasicPopupTemplate);
}  // namespace core
