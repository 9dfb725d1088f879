/*
 * Looks up, adds and replaces entries in two nested tables: a Configuration maps names to shared
 * sections, and a section maps keys to shared values. Lookups hand out shared pointers, so a
 * change made through one is seen by the other holders of the same object. The Add methods refuse
 * a name or key that is already taken, while SetSection overwrites the parameters found under a
 * name.
 */
#include "framework/files/Configuration.h"

namespace Ostrel {

std::shared_ptr<UValue> ConfigSection::operator[](const std::string& key) const {
    // A null result means either an absent key or a key stored with a null value; ContainsKey
    // tells the two apart.
    std::shared_ptr<UValue>* found = _parameters->Find(key);
    return found ? *found : nullptr;
}

bool ConfigSection::AddParameter(const std::string& key, std::shared_ptr<UValue> value) {
    if (_parameters->Contains(key)) {
        return false;
    }
    _parameters->Set(key, std::move(value));
    return true;
}

std::vector<std::shared_ptr<UValue>> ConfigSection::Values() const {
    std::vector<std::shared_ptr<UValue>> values;
    for (const auto& [key, value] : _parameters->All()) {
        values.push_back(value);
    }
    return values;
}

std::shared_ptr<ConfigSection> Configuration::operator[](const std::string& name) const {
    std::shared_ptr<ConfigSection>* found = _sections->Find(name);
    return found ? *found : nullptr;
}

bool Configuration::AddSection(const std::string& name) {
    if (_sections->Contains(name)) {
        return false;
    }
    auto section = std::make_shared<ConfigSection>();
    section->SectionName(name);
    _sections->Set(name, std::move(section));
    return true;
}

bool Configuration::AddSection(std::shared_ptr<ConfigSection> section) {
    if (!section || _sections->Contains(section->SectionName())) {
        return false;
    }
    // SectionName returns a reference into the section, so the name is copied before the pointer
    // is moved away.
    const std::string name = section->SectionName();
    _sections->Set(name, std::move(section));
    return true;
}

void Configuration::SetSection(const std::string& name, const ParameterTablePtr& parameters) {
    // The existing section object stays in place, so its holders see the new parameters. A null
    // table leaves the section empty.
    if (std::shared_ptr<ConfigSection> existing = (*this)[name]) {
        existing->SetParameters(parameters ? *parameters : ParameterTable());
        return;
    }
    auto section = std::make_shared<ConfigSection>();
    section->SectionName(name);
    section->Parameters(parameters ? parameters : std::make_shared<ParameterTable>());
    _sections->Set(name, std::move(section));
}

std::vector<std::shared_ptr<ConfigSection>> Configuration::Sections() const {
    std::vector<std::shared_ptr<ConfigSection>> sections;
    for (const auto& [name, section] : _sections->All()) {
        sections.push_back(section);
    }
    return sections;
}

}  // namespace Ostrel
