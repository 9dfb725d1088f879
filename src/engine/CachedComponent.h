#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

// The first component of type T on an object, remembered between calls: looked up again only
// while none is remembered, the remembered one is gone or it is not the given object's.
// Components are only ever appended (a Transform aside), so a remembered one that is still on
// the object is still the first of its type there, and Get answers what GetComponent would,
// without a cast per component and call.
template <class T>
class CachedComponent {
public:
    T* Get(const GameObject& owner) const {
        T* known = known_.get();
        if (known != nullptr && known->gameObject() == &owner) {
            return known;
        }
        T* found = owner.GetComponent<T>();
        known_ = Ref<T>(found);
        return found;
    }

private:
    mutable Ref<T> known_;
};

}  // namespace engine
