/*
 * Builds a pick list by copying one template entry per value. Show fills in the title, callbacks
 * and entries before the pop-up is displayed; a click then travels from the entry to
 * OnEnumValueClicked, which reports the value and closes.
 */
#include "ui/popups/PopupEnum.h"

#include "core/TextForm.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/PopupEnumValue.h"

PopupEnum::PopupEnum() = default;
PopupEnum::~PopupEnum() = default;

// The callback runs while the pop-up is still open and the entry still exists. A null entry
// reports nothing but closes all the same.
void PopupEnum::OnEnumValueClicked(PopupEnumValue* enumValue) {
    if (enumCallback && enumValue != nullptr) {
        enumCallback(enumValue->GetData());
    }
    Close();
}

void PopupEnum::ClearEnumValues() {
    // Without a container nothing is removed, because the entries then share their parent with the
    // template itself.
    if (!enumValuesContainer) {
        return;
    }
    engine::Transform* container = enumValuesContainer.get();
    // Counting upwards works because destruction waits for the end of the frame: the child count
    // and indexes stay put during the loop.
    for (int32_t i = 0; i < container->childCount(); ++i) {
        engine::Destroy(container->GetChild(i)->gameObject());
    }
}

void PopupEnum::SetEnumValues(const std::vector<core::Value>& values, const Titles& titles) {
    ClearEnumValues();
    // Titles may be shorter than values: with 3 values and 1 title, the second and third entries
    // get no title and show their value as text.
    for (size_t i = 0; i < values.size(); ++i) {
        AddEnumValue(values[i], i < titles.size() ? titles[i] : std::nullopt);
    }
}

void PopupEnum::AddEnumValue(const core::Value& value, const std::optional<std::string>& title) {
    if (!enumValueTemplate) {
        return;
    }
    engine::Transform* parent =
        enumValuesContainer ? enumValuesContainer.get() : enumValueTemplate->transform()->parent();
    PopupEnumValue* entry = engine::Instantiate(enumValueTemplate.get(), parent, false);
    // The template entry is kept hidden; its copies show.
    entry->gameObject()->SetActive(true);
    // Each copy needs its owner, since a click on an entry without one does nothing.
    entry->popupEnum = this;
    // Only a missing title falls back to the value's text; an empty string is kept as an empty
    // label.
    entry->SetData(value, title ? *title : core::ToText(value));
}

PopupEnum* PopupEnum::Create() {
    return InstantiateAs<PopupEnum>(BasicPopupTemplateBehaviour::Templates().defaultEnum,
                                    "Popup Enum");
}

PopupEnum* PopupEnum::Show(const std::string& title, const std::vector<core::Value>& enumValues,
                           const Titles& enumValueTitles, EnumCallback enumCallback,
                           Action closeCallback, bool force) {
    PopupEnum* popup = Create();
    Show(popup, title, enumValues, enumValueTitles, std::move(enumCallback),
         std::move(closeCallback), force);
    return popup;
}

PopupEnum* PopupEnum::Show(const std::string& title, const std::vector<core::Value>& enumValues,
                           const Titles& enumValueTitles, EnumCallback enumCallback,
                           Action closeCallback, const PopupTemplate& popupTemplate, bool force) {
    PopupEnum* popup = InstantiateAs<PopupEnum>(popupTemplate, "Popup Enum");
    Show(popup, title, enumValues, enumValueTitles, std::move(enumCallback),
         std::move(closeCallback), force);
    return popup;
}

void PopupEnum::Show(PopupEnum* popup, const std::string& title,
                     const std::vector<core::Value>& enumValues, const Titles& enumValueTitles,
                     EnumCallback enumCallback, Action closeCallback, bool force) {
    popup->SetTitle(title);
    popup->SetEnumCallback(std::move(enumCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    // Set before showing, because PopupManager reads it to choose between waiting and covering the
    // current pop-up.
    popup->forced = force;
    popup->SetEnumValues(enumValues, enumValueTitles);
    // The qualified name picks the base's member Show over the static overloads here.
    popup->Popup::Show();
}

void PopupEnum::Register() {
    engine::ComponentRegistry::Register<PopupEnum>("PopupEnum")
        .Base<Popup>()
        .Member("enumValueTemplate", &PopupEnum::enumValueTemplate)
        .Member("enumValuesContainer", &PopupEnum::enumValuesContainer);
}
