/*
 * Fills the spell panel from a catalogue row and switches it between its normal and its greyed
 * look. DisplaySpell writes the texts and the icon but no text colours or material; SetGrayScale
 * sets those and no text, so a caller that changes the spell also has to set the look it wants.
 */
#include "collection/SpellDetails.h"

#include <optional>
#include <string>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/Palette.h"
#include "app/shell/GameManager.h"
#include "collection/BuildMenu.h"
#include "data/SpellsDatas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

void Tint(const engine::Ref<engine::Text>& label, const core::Color& color) {
    // An unassigned label is skipped, so a panel laid out without some of the texts still works.
    if (engine::Text* t = label.get()) {
        t->color = color;
    }
}

}  // namespace

void SpellDetails::DisplaySpell(int32_t idSpell) {
    const auto spell = SpellsDatas::instance().GetSpell(idSpell);
    if (spell == nullptr) {
        return;
    }
    // An absent field is written as an empty text, which keeps the previous spell's words from
    // staying on. The label names do not follow the row's fields: description_short goes to
    // txtDescription and trigger_condition to txtDescriptionShort.
    ui::SetLabel(txtName, spell->name.value_or(""));
    ui::SetLabel(txtDescription, spell->description_short.value_or(""));
    ui::SetLabel(txtDescriptionShort, spell->trigger_condition.value_or(""));
    ui::SetLabel(txtQTE, spell->trigger_type.value_or(""));
    ui::SetLabel(txtDuration, spell->txt_duration.value_or(""));
    ui::SetLabel(txtRatio, spell->txt_ratio.value_or(""));
    ui::SetLabel(txtValues, spell->txt_values.value_or(""));
    if (AsyncImage* icon = spellIcon.get()) {
        const std::string slug = spell->slug.value_or("");
        icon->SetImage("ability/icon", slug, 1, "png");
        // A spell without a picture shows no icon rather than the bare rectangle.
        if (engine::RawImage* element = icon->Element(); element != nullptr && slug.empty()) {
            element->SetEnabled(false);
        }
    }
}

void SpellDetails::SetGrayScale(bool set) {
    if (AsyncImage* icon = spellIcon.get()) {
        if (engine::RawImage* image = icon->Element()) {
            const BuildMenu* build = BuildMenu::instance.get();
            // Without a BuildMenu there is no grey material to take, so the icon keeps its colours
            // while the labels below may still turn grey.
            image->material = set && build != nullptr ? build->grayScaleMaterial : nullptr;
        }
    }
    const GameManager* manager = GameManager::instance().get();
    const Palette* palette = manager != nullptr ? manager->palette.get() : nullptr;
    if (palette == nullptr) {
        return;
    }
    const core::Color color = set ? palette->Grey : palette->Pale;
    // Only the name and the two descriptions change colour; duration, ratio, values and trigger
    // type keep theirs.
    Tint(txtName, color);
    Tint(txtDescription, color);
    Tint(txtDescriptionShort, color);
}

void SpellDetails::Register() {
    engine::ComponentRegistry::Register<SpellDetails>("SpellDetails")
        .Member("txtName", &SpellDetails::txtName)
        .Member("txtDescription", &SpellDetails::txtDescription)
        .Member("txtDescriptionShort", &SpellDetails::txtDescriptionShort)
        .Member("txtDuration", &SpellDetails::txtDuration)
        .Member("txtValues", &SpellDetails::txtValues)
        .Member("txtRatio", &SpellDetails::txtRatio)
        .Member("txtQTE", &SpellDetails::txtQTE)
        .Member("spellIcon", &SpellDetails::spellIcon);
}
