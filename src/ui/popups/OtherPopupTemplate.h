#pragma once

#include "core/ReflectTraits.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/popups/PopupTemplate.h"

struct OtherPopupTemplate {
    PopupTemplate defaultMultiChoices{"popups/PopupMultiChoices"};       // PopupMultiChoices
    PopupTemplate defaultAssetBundle{"popups/game/PopupAssetsBundles"};  // PopupAssetsBundles
};

// The scene singleton holding the other generic templates: the last one created is the
// instance.
class OtherPopupTemplateBehaviour : public engine::Behaviour {
public:
    OtherPopupTemplateBehaviour();
    ~OtherPopupTemplateBehaviour() override;

    OtherPopupTemplate defaultTemplate;

    static engine::Ref<OtherPopupTemplateBehaviour> instance();
    // Throws PopupTemplateError when there is no instance.
    static const OtherPopupTemplate& Templates();

    void Awake() override;

    static void Register();
};

namespace core {
CORE_DECLARE_REFLECT_TRAITS(OtherPopupTemplate);
}  // namespace core
