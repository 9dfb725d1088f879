#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/ReflectTraits.h"
#include "core/Value.h"
#include "ui/popups/PopupTemplate.h"

// Reads and writes a template asset (a record of template names) in its scene form: a table
// by field name. A missing key keeps the default; an unknown key is an error, so that a
// misspelt field never goes unnoticed.
template <class Asset>
class PopupTemplateFields {
public:
    using Field = std::pair<const char*, PopupTemplate Asset::*>;

    PopupTemplateFields(std::string assetName, std::initializer_list<Field> fields)
        : assetName_(std::move(assetName)), fields_(fields) {}

    core::Value ToValue(const Asset& asset) const {
        auto table = core::Table::Make();
        for (const Field& field : fields_) {
            table->Set(core::Value(std::string(field.first)),
                       core::ReflectTraits<PopupTemplate>::ToValue(asset.*field.second));
        }
        return core::Value(table);
    }

    Asset FromValue(const core::Value& v) const {
        Asset asset;
        if (v.IsNull()) {
            return asset;
        }
        if (!v.IsTable()) {
            throw core::ReflectError(assetName_ + ": expected a table of template names");
        }
        for (const auto& [key, value] : *v.AsTable()) {
            const std::string name = key.IsText() ? key.AsText() : "?";
            const Field* field = Find(name);
            if (field == nullptr) {
                throw core::ReflectError(assetName_ + ": unknown key '" + name + "'");
            }
            try {
                asset.*(field->second) = core::ReflectTraits<PopupTemplate>::FromValue(value);
            } catch (const std::exception& e) {
                throw core::ReflectError(assetName_ + "." + name + ": " + e.what());
            }
        }
        return asset;
    }

    const std::string& assetName() const { return assetName_; }

private:
    const Field* Find(const std::string& name) const {
        for (const Field& field : fields_) {
            if (name == field.first) {
                return &field;
            }
        }
        return nullptr;
    }

    std::string assetName_;
    std::vector<Field> fields_;
};
