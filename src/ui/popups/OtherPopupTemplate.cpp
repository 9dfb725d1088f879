/*
 * Keeps one process-wide reference to the component that holds these templates, and converts the
 * template set to and from core::Value. Awake stores the object in the slot behind Instance(), so
 * a later Awake replaces an earlier holder; instance() and Templates() read that slot. Both Value
 * conversions go through the single table in Fields(), which pairs a key with a member.
 */
#include "ui/popups/OtherPopupTemplate.h"

#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupTemplateFields.h"

namespace {

engine::Ref<OtherPopupTemplateBehaviour>& Instance() {
    static engine::Ref<OtherPopupTemplateBehaviour> instance;
    // A function-local static is initialised once, so the reset hook is registered a single time
    // however often Instance() is called.
    static const bool registered = [] {
        core::Statics::Register("OtherPopupTemplateBehaviour::instance", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

const PopupTemplateFields<OtherPopupTemplate>& Fields() {
    using T = OtherPopupTemplate;
    static const PopupTemplateFields<T> fields("OtherPopupTemplate",
                                               {{"defaultMultiChoices", &T::defaultMultiChoices},
                                                {"defaultAssetBundle", &T::defaultAssetBundle}});
    return fields;
}

}  // namespace

OtherPopupTemplateBehaviour::OtherPopupTemplateBehaviour() {
    // Makes sure the slot and its reset hook exist from the first construction on; the assignment
    // itself waits for Awake.
    Instance();
}

OtherPopupTemplateBehaviour::~OtherPopupTemplateBehaviour() = default;

engine::Ref<OtherPopupTemplateBehaviour> OtherPopupTemplateBehaviour::instance() {
    return Instance();
}

const OtherPopupTemplate& OtherPopupTemplateBehaviour::Templates() {
    OtherPopupTemplateBehaviour* holder = Instance().get();
    if (holder == nullptr) {
        throw PopupTemplateError("no OtherPopupTemplateBehaviour in the loaded scenes");
    }
    // The reference points into the holder, so it is valid only while that component lives.
    return holder->defaultTemplate;
}

void OtherPopupTemplateBehaviour::Awake() {
    Instance() = this;
}

void OtherPopupTemplateBehaviour::Register() {
    engine::ComponentRegistry::Register<OtherPopupTemplateBehaviour>("OtherPopupTemplateBehaviour")
        .Member("defaultTemplate", &OtherPopupTemplateBehaviour::defaultTemplate);
}

namespace core {

Value ReflectTraits<OtherPopupTemplate>::ToValue(const OtherPopupTemplate& v) {
    return Fields().ToValue(v);
}

OtherPopupTemplate ReflectTraits<OtherPopupTemplate>::FromValue(const Value& v) {
    return Fields().FromValue(v);
}

std::string ReflectTraits<OtherPopupTemplate>::TypeName() {
    return "OtherPopupTemplate";
}

}  // namespace core
