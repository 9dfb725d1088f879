/*
 * Holds named sections of keyed values in memory, two ordered tables deep, with no file access of
 * its own. A Configuration reaches its sections through a shared table, and a section reaches its
 * values in the same way, so copying either object copies the pointer and both copies then work on
 * one table. Add refuses an existing entry and reports it by returning false, while Set does not
 * check first.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/managers/Models.h"
#include "framework/managers/OrderedTable.h"

namespace Ostrel {

using ParameterTable = OrderedTable<std::shared_ptr<UValue>>;
using ParameterTablePtr = std::shared_ptr<ParameterTable>;

// One named section of keyed parameters.
class ConfigSection {
public:
    const std::string& SectionName() const { return _name; }
    // An empty name is ignored and the former one stays. A rename does not move the section to
    // another key in a Configuration that already holds it.
    void SectionName(const std::string& name) {
        if (!name.empty()) {
            _name = name;
        }
    }

    std::shared_ptr<UValue> operator[](const std::string& key) const;
    void Set(const std::string& key, std::shared_ptr<UValue> parameter) {
        SetParameter(key, std::move(parameter));
    }
    size_t Count() const { return _parameters->Count(); }
    void SetParameter(const std::string& key, std::shared_ptr<UValue> parameter) {
        _parameters->Set(key, std::move(parameter));
    }
    bool AddParameter(const std::string& key, std::shared_ptr<UValue> value);
    void RemoveParameter(const std::string& key) { _parameters->Remove(key); }
    // A copy of the table replaces the parameters.
    void SetParameters(const ParameterTable& table) {
        // Pointers taken earlier from Parameters() keep the old table. The copy is of pointers, so
        // the values themselves are still shared.
        _parameters = std::make_shared<ParameterTable>(table);
    }
    bool ContainsKey(const std::string& key) const { return _parameters->Contains(key); }
    const ParameterTablePtr& Parameters() const { return _parameters; }
    // Shares the caller's table, so later changes to it show here. It must not be null, because
    // the other methods dereference it unchecked.
    void Parameters(ParameterTablePtr table) { _parameters = std::move(table); }
    // The parameter values in key order.
    std::vector<std::shared_ptr<UValue>> Values() const;

private:
    std::string _name;
    ParameterTablePtr _parameters = std::make_shared<ParameterTable>();
};

using SectionTable = OrderedTable<std::shared_ptr<ConfigSection>>;
using SectionTablePtr = std::shared_ptr<SectionTable>;

// A configuration in memory: named sections of parameters.
class Configuration {
public:
    // Members are initialised in declaration order, so _key copies the text before _label takes it
    // by move.
    explicit Configuration(std::string key) : _key(key), _label(std::move(key)) {}
    Configuration(std::string key, std::string label)
        : _key(std::move(key)), _label(std::move(label)) {}

    const std::string& Key() const { return _key; }
    const std::string& Label() const { return _label; }
    void Label(std::string label) { _label = std::move(label); }
    size_t Count() const { return _sections->Count(); }

    std::shared_ptr<ConfigSection> operator[](const std::string& name) const;
    // The section is filed under the given name even when its own SectionName differs.
    void Set(const std::string& name, std::shared_ptr<ConfigSection> section) {
        _sections->Set(name, std::move(section));
    }
    bool AddSection(const std::string& name);
    bool AddSection(std::shared_ptr<ConfigSection> section);
    bool ContainsSection(const std::string& name) const { return _sections->Contains(name); }
    // An existing section gets a copy of the parameters; a new one gets the table itself.
    void SetSection(const std::string& name, const ParameterTablePtr& parameters);
    // The table is shared with the caller and must not be null, since lookups and Count
    // dereference it unchecked.
    void SetSections(SectionTablePtr table) { _sections = std::move(table); }
    void RemoveSection(const std::string& name) { _sections->Remove(name); }
    std::vector<std::shared_ptr<ConfigSection>> Sections() const;

private:
    std::string _key;
    std::string _label;
    SectionTablePtr _sections = std::make_shared<SectionTable>();
};

}  // namespace Ostrel
