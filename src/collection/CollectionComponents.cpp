#include "collection/CollectionComponents.h"

#include "collection/BuildEntity.h"
#include "collection/BuildMenu.h"
#include "collection/EntityItemDetails.h"
#include "collection/HeroDetails.h"

void RegisterCollectionComponents() {
    BuildEntity::Register();
    BuildMenu::Register();
    EntityItemDetails::Register();
    HeroDetails::Register();
}
