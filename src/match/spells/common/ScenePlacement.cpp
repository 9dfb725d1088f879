/*
 * Looks the parent up by path on each call; a null parent means the scene root.
 */
#include "match/spells/common/ScenePlacement.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void PlaceUnder(engine::GameObject& object, std::string_view path) {
    engine::GameObject* parent = engine::GameObject::Find(path);
    object.transform()->SetParent(parent == nullptr ? nullptr : parent->transform(), true);
}
