/*
 * Gives pop-up code one shared set of default templates, held by a component in a loaded scene.
 * Awake publishes the component through a class-wide reference, and Templates() reads the set from
 * it. The same name-to-member table serves both conversions between BasicPopupTemplate and a
 * reflected Value, which lets scene data fill defaultTemplate.
 */
#include "ui/popups/BasicPopupTemplate.h"

#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupTemplateFields.h"

namespace {

// The reset is registered once, on the first call, and empties the reference so that no holder
// carries over.
engine::Ref<BasicPopupTemplateBehaviour>& Instance() {
    static engine::Ref<BasicPopupTemplateBehaviour> instance;
    static const bool registered = [] {
        core::Statics::Register("BasicPopupTemplateBehaviour::instance", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

const PopupTemplateFields<BasicPopupTemplate>& Fields() {
    using T = BasicPopupTemplate;
    // Built on first use and shared by ToValue and FromValue, so a member added here is covered in
    // both directions.
    static const PopupTemplateFields<T> fields(
        "BasicPopupTemplate", {{"defaultPositiveNegative", &T::defaultPositiveNegative},
                               {"defaultPositiveNegativeLittle", &T::defaultPositiveNegativeLittle},
                               {"defaultAlert", &T::defaultAlert},
                               {"defaultAlertConfirm", &T::defaultAlertConfirm},
                               {"defaultPopupAlertLittle", &T::defaultPopupAlertLittle},
                               {"defaultEnum", &T::defaultEnum},
                               {"defaultBlockAlert", &T::defaultBlockAlert},
                               {"defaultAlertInputText", &T::defaultAlertInputText},
                               {"defaultAlertMultiText", &T::defaultAlertMultiText}});
    return fields;
}

}  // namespace

BasicPopupTemplateBehaviour::BasicPopupTemplateBehaviour() {
    Instance();
}

BasicPopupTemplateBehaviour::~BasicPopupTemplateBehaviour() = default;

engine::Ref<BasicPopupTemplateBehaviour> BasicPopupTemplateBehaviour::instance() {
    return Instance();
}

// The result refers to a member of the holder, so it must not be kept beyond the holder's life. A
// missing holder throws, as there is no set to refer to.
const BasicPopupTemplate& BasicPopupTemplateBehaviour::Templates() {
    BasicPopupTemplateBehaviour* holder = Instance().get();
    if (holder == nullptr) {
        throw PopupTemplateError("no BasicPopupTemplateBehaviour in the loaded scenes");
    }
    return holder->defaultTemplate;
}

void BasicPopupTemplateBehaviour::Awake() {
    // The latest holder to awake wins, so one in a newly loaded scene replaces the earlier one.
    Instance() = this;
}

void BasicPopupTemplateBehaviour::Register() {
    engine::ComponentRegistry::Register<BasicPopupTemplateBehaviour>("BasicPopupTemplateBehaviour")
        .Member("defaultTemplate", &BasicPopupTemplateBehaviour::defaultTemplate);
}

namespace core {

Value ReflectTraits<BasicPopupTemplate>::ToValue(const BasicPopupTemplate& v) {
    return Fields().ToValue(v);
}

BasicPopupTemplate ReflectTraits<BasicPopupTemplate>::FromValue(const Value& v) {
    return Fields().FromValue(v);
}

std::string ReflectTraits<BasicPopupTemplate>::TypeName() {
    return "BasicPopupTemplate";
}

}  // namespace core
