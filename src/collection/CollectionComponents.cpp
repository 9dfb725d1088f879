/*
 * Gathers the registrations in one call: seven classes go through their own static Register, while
 * HeroMenuStateMachine is entered in core::Reflect directly under its name.
 */
#include "collection/CollectionComponents.h"

#include "collection/BuildEntity.h"
#include "collection/BuildMenu.h"
#include "collection/EntityItemDetails.h"
#include "collection/HeroDetails.h"
#include "collection/HeroMenu.h"
#include "collection/SpellDetails.h"
#include "core/Reflect.h"

void RegisterCollectionComponents() {
    BuildEntity::Register();
    BuildMenu::Register();
    EntityItemDetails::Register();
    HeroDetails::Register();
    SpellDetails::Register();
    HeroAnimationMenu::Register();
    HeroMenu::Register();
    core::Reflect::Register<HeroMenuStateMachine>("HeroMenuStateMachine");
}
