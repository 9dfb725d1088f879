/*
 * Finds a UI behaviour's rectangle by casting its object's transform on demand.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/GameObject.h"
#include "engine/ui/FastCast.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const {
    return FastCast<RectTransform>(transform());
}

}  // namespace engine
