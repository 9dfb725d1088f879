/*
 * Registers Outline with the component registry under its name, together with its three drawing
 * settings.
 */
#include "ui/scroll/Outline.h"

#include "engine/scene/ComponentRegistry.h"

void Outline::Register() {
    engine::ComponentRegistry::Register<Outline>("Outline")
        .Member("effectColor", &Outline::effectColor)
        .Member("effectDistance", &Outline::effectDistance)
        .Member("useGraphicAlpha", &Outline::useGraphicAlpha);
}
