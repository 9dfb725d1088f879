/*
 * Turns the hero catalogue into a list of cards: enabling the panel clears the list, copies the
 * template once per hero, and labels each copy. The tier comes from a separate lookup in the
 * player's collection.
 */
#include "lobby/MercsPanel.h"

#include <string>

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

void MercsPanel::OnEnable() {
    Fill();
}

void MercsPanel::Fill() {
    engine::Transform* into = list.get();
    engine::GameObject* original = cardTemplate.get();
    if (into == nullptr || original == nullptr) {
        return;
    }
    // Runs from the last child down, so the indices still to visit hold even if a child leaves the
    // list during the loop. Whatever sits under list is destroyed, so cardTemplate has to live
    // elsewhere.
    for (int32_t i = into->childCount() - 1; i >= 0; --i) {
        engine::GameObject* old = into->GetChild(i)->gameObject();
        // Hidden first, so the old card cannot show beside the new ones should its destruction
        // take effect later.
        old->SetActive(false);
        engine::Object::Destroy(old);
    }
    const auto heroes = EntityHeroDatas::instance().GetHeroes();
    if (!heroes) {
        return;
    }
    for (const auto& hero : *heroes) {
        engine::GameObject* card = engine::Instantiate(original, into, false);
        card->SetName("Hero " + std::to_string(hero->id));
        // The copy starts out inactive like its template, so it has to be switched on.
        card->SetActive(true);
        if (engine::Transform* face = card->transform()->Find("Face")) {
            if (auto* picture = face->gameObject()->GetComponent<AsyncImage>()) {
                // An image_name of "x" asks for "B_x"; a hero without one asks for plain "B_".
                picture->SetImage("entity_hero/face_v2", "B_" + hero->image_name.value_or(""), 1,
                                  "png");
            }
        }
        ui::SetChildLabel(card, "Name", hero->name.value_or(""));
        ui::SetChildLabel(card, "Role", hero->role.value_or(""));
        const auto held = EntityCollectionDatas::instance().GetEntityCollection(hero->id);
        ui::SetChildLabel(card, "Tier",
                          held ? TextManager::Tr("_MERCS_TIER", "Tier {0}", held->tier)
                               : TextManager::Tr("_MERCS_NOT_OWNED", "Not yours yet"));
    }
}

void MercsPanel::Register() {
    engine::ComponentRegistry::Register<MercsPanel>("MercsPanel")
        .Member("list", &MercsPanel::list)
        .Member("cardTemplate", &MercsPanel::cardTemplate);
}
