#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"

namespace quenor::system {

class ISavable {
public:
    virtual ~ISavable() = default;
    virtual core::Bytes SaveData() = 0;
    virtual void LoadData(const core::Bytes& bytes) = 0;
};

struct SavedObject {
    std::string Identifier;
    std::shared_ptr<ISavable> ObjectToSave;
};

// A list of objects that can produce their data as bytes. Identifiers need not be unique.
class SaverSystem {
public:
    void AddSavable(const std::string& identifier, std::shared_ptr<ISavable> objectToSave);
    // Removes the last-added entry with that identifier.
    bool RemoveSavable(const std::string& identifier);
    void SaveAll();

    const std::vector<SavedObject>& Objects() const { return _objectsToSave; }

private:
    int FindObjectPositionByIdentifier(const std::string& identifier) const;

    std::vector<SavedObject> _objectsToSave;
};

}  // namespace quenor::system
