/*
 * Keeps one scene component as the source of the game's pop-up template names. Awake puts the
 * first component in a shared slot, Templates reads through that slot, and OnDestroy empties it
 * again. The names themselves load and save through a single field table, which the reflection
 * functions at the end use in both directions.
 */
#include "ui/popups/VornhalPopupTemplate.h"

#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupTemplateFields.h"

namespace {

engine::Ref<VornhalPopupTemplateBehaviour>& Instance() {
    static engine::Ref<VornhalPopupTemplateBehaviour> instance;
    // A static initialiser runs once, so the reset hook is registered a single time however often
    // the slot is read.
    static const bool registered = [] {
        core::Statics::Register("VornhalPopupTemplateBehaviour::instance",
                                [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

// The strings are the keys used in scene data, so renaming one makes data that still has the old
// key fail to load. A field left out of this list is neither written nor accepted.
const PopupTemplateFields<VornhalPopupTemplate>& Fields() {
    using T = VornhalPopupTemplate;
    static const PopupTemplateFields<T> fields(
        "VornhalPopupTemplate",
        {{"defaultCurency", &T::defaultCurency},
         {"defaultPopupRewards", &T::defaultPopupRewards},
         {"defaultPopupConnectionProblem", &T::defaultPopupConnectionProblem},
         {"defaultPopupPack", &T::defaultPopupPack},
         {"defaultPopupPurchaseGold", &T::defaultPopupPurchaseGold},
         {"defaultPopupOpponentFound", &T::defaultPopupOpponentFound},
         {"defaultPopupEditPassword", &T::defaultPopupEditPassword},
         {"defaultPopupInGameSpellShop", &T::defaultPopupInGameSpellShop},
         {"defaultPopupDailyQuest", &T::defaultPopupDailyQuest},
         {"defaultPopupSpellUnlock", &T::defaultPopupSpellUnlock},
         {"defaultPopupSpellUnlockWithUnlock", &T::defaultPopupSpellUnlockWithUnlock},
         {"defaultPopupChestOpenning", &T::defaultPopupChestOpenning},
         {"defaultPopupTutorial", &T::defaultPopupTutorial},
         {"defaultPopupLeagueProcess", &T::defaultPopupLeagueProcess},
         {"defaultPopupLeagueList", &T::defaultPopupLeagueList},
         {"defaultPopupShareContent", &T::defaultPopupShareContent}});
    return fields;
}

}  // namespace

// Only makes sure the slot and its reset hook exist; the component enters the slot in Awake.
VornhalPopupTemplateBehaviour::VornhalPopupTemplateBehaviour() {
    Instance();
}

VornhalPopupTemplateBehaviour::~VornhalPopupTemplateBehaviour() = default;

engine::Ref<VornhalPopupTemplateBehaviour> VornhalPopupTemplateBehaviour::instance() {
    return Instance();
}

// The reference points into the live component, so it must not be kept beyond that component's
// life. Templates can be read only once an Awake has filled the slot.
const VornhalPopupTemplate& VornhalPopupTemplateBehaviour::Templates() {
    VornhalPopupTemplateBehaviour* holder = Instance().get();
    if (holder == nullptr) {
        throw PopupTemplateError("no VornhalPopupTemplateBehaviour in the loaded scenes");
    }
    return holder->defaultTemplate;
}

void VornhalPopupTemplateBehaviour::Awake() {
    engine::Ref<VornhalPopupTemplateBehaviour>& current = Instance();
    if (current && current != this) {
        // The boot scene loaded again: the first copy stays.
        engine::Destroy(gameObject());
        return;
    }
    current = this;
}

void VornhalPopupTemplateBehaviour::OnDestroy() {
    // A rejected duplicate is destroyed too; without this test it would empty the slot that the
    // first component still holds.
    if (Instance() == this) {
        Instance().reset();
    }
}

void VornhalPopupTemplateBehaviour::Register() {
    engine::ComponentRegistry::Register<VornhalPopupTemplateBehaviour>(
        "VornhalPopupTemplateBehaviour")
        .Member("defaultTemplate", &VornhalPopupTemplateBehaviour::defaultTemplate)
        .Member("fadingTextTemplate", &VornhalPopupTemplateBehaviour::fadingTextTemplate);
}

namespace core {

Value ReflectTraits<VornhalPopupTemplate>::ToValue(const VornhalPopupTemplate& v) {
    return Fields().ToValue(v);
}

// Reading starts from the built-in names: a table holding only defaultPopupTutorial changes that
// one and leaves defaultPopupOpponentFound at "popups/PopupOpponentFound".
VornhalPopupTemplate ReflectTraits<VornhalPopupTemplate>::FromValue(const Value& v) {
    return Fields().FromValue(v);
}

std::string ReflectTraits<VornhalPopupTemplate>::TypeName() {
    return "VornhalPopupTemplate";
}

}  // namespace core
