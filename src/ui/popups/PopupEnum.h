#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Ref.h"
#include "ui/popups/Popup.h"

class PopupEnumValue;

// A list of values to pick from, each shown as a PopupEnumValue button copied from a template
// entry; the pick is reported with the value itself, then the pop-up closes. The back key runs
// the close callback and closes.
class PopupEnum : public Popup {
public:
    using Popup::Show;
    using EnumCallback = Callback<core::Value>;
    // One title per value; none (or a missing entry) shows the value's own text form.
    using Titles = std::vector<std::optional<std::string>>;

    PopupEnum();
    ~PopupEnum() override;

    // The entry copied for each value; it sits outside enumValuesContainer (which is emptied)
    // and its popupEnum refers to this pop-up.
    engine::Ref<PopupEnumValue> enumValueTemplate;
    engine::Ref<engine::RectTransform> enumValuesContainer;
    EnumCallback enumCallback;

    void SetEnumCallback(EnumCallback callback) { enumCallback = std::move(callback); }
    // Runs the callback with the entry's value (when set), then Close().
    void OnEnumValueClicked(PopupEnumValue* enumValue);
    // Destroys every child of enumValuesContainer (at the end of the frame).
    void ClearEnumValues();
    void SetEnumValues(const std::vector<core::Value>& values, const Titles& titles = {});
    void AddEnumValue(const core::Value& value, const std::optional<std::string>& title);

    // BasicPopupTemplate::defaultEnum, named "Popup Enum".
    static PopupEnum* Create();
    static PopupEnum* Show(const std::string& title, const std::vector<core::Value>& enumValues,
                           const Titles& enumValueTitles, EnumCallback enumCallback,
                           Action closeCallback, bool force = false);
    static PopupEnum* Show(const std::string& title, const std::vector<core::Value>& enumValues,
                           const Titles& enumValueTitles, EnumCallback enumCallback,
                           Action closeCallback, const PopupTemplate& popupTemplate,
                           bool force = false);
    static void Show(PopupEnum* popup, const std::string& title,
                     const std::vector<core::Value>& enumValues, const Titles& enumValueTitles,
                     EnumCallback enumCallback, Action closeCallback, bool force);

    static void Register();
};
