/*
 * Keeps the bus's helper object alive across scene loads and registers its component by name.
 */
#include "app/bus/MessengerHelper.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

void MessengerHelper::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void MessengerHelper::Register() {
    engine::ComponentRegistry::Register<MessengerHelper>("MessengerHelper");
}
