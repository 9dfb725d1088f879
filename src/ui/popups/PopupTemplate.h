#pragma once

#include <string>

#include "core/ReflectTraits.h"

// The template a pop-up kind is built from: the name of an object template under
// assets/templates (e.g. "popups/PopupAlert"). A type of its own so that a Show form taking a
// template never gets confused with one taking a text or a flag.
struct PopupTemplate {
    std::string name;

    PopupTemplate() = default;
    explicit PopupTemplate(std::string templateName) : name(std::move(templateName)) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const PopupTemplate&, const PopupTemplate&) = default;
};

namespace core {
// Scene form: the template's name as text (null or "" for none).
CORE_DECLARE_REFLECT_TRAITS(PopupTemplate);
}  // namespace core
