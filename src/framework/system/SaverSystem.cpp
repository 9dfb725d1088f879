/*
 * Keeps an ordered list of savable objects under identifiers and, on request, calls SaveData on
 * them in the order they were added.
 */
#include "framework/system/SaverSystem.h"

namespace quenor::system {

void SaverSystem::AddSavable(const std::string& identifier,
                             std::shared_ptr<ISavable> objectToSave) {
    _objectsToSave.push_back({identifier, std::move(objectToSave)});
}

int SaverSystem::FindObjectPositionByIdentifier(const std::string& identifier) const {
    // Searching from the back makes the latest of equal identifiers win: for a, b, a the search
    // for a gives 2.
    for (int i = static_cast<int>(_objectsToSave.size()) - 1; i >= 0; --i) {
        if (_objectsToSave[static_cast<size_t>(i)].Identifier == identifier) {
            return i;
        }
    }
    return -1;
}

bool SaverSystem::RemoveSavable(const std::string& identifier) {
    const int at = FindObjectPositionByIdentifier(identifier);
    if (at < 0) {
        return false;
    }
    _objectsToSave.erase(_objectsToSave.begin() + at);
    return true;
}

void SaverSystem::SaveAll() {
    for (const SavedObject& entry : _objectsToSave) {
        // AddSavable accepts a null object, so the test is needed here.
        if (entry.ObjectToSave) {
            (void)entry.ObjectToSave->SaveData();
        }
    }
}

}  // namespace quenor::system
