#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace matchtest {

// A hero a test builds bare gets the named children of the shipped hero template that the
// hero's code looks up (empty objects, unless the test made them already), as the shipped hero
// has them: the code warns of a missing piece for any it does not find.
inline void AddHeroTemplateChildren(engine::GameObject* hero) {
    static constexpr std::string_view kPaths[] = {
        "pref_VisionCollider",
        "FOGRevealer",
        "Animated_Graphics_Container/Animated_Graphics/Hero_Image/Damage_Feedback",
        "Animated_Graphics_Container/Animated_Graphics/CircleSpikes",
        "Animated_Graphics_Container/Animated_Graphics/Texts_Stats/Text_Att",
        "Animated_Graphics_Container/Animated_Graphics/Texts_Stats/Text_HP",
        "Animated_Graphics_Container/Animated_Graphics/ShowLevel",
    };
    for (std::string_view path : kPaths) {
        engine::Transform* at = hero->transform();
        size_t start = 0;
        while (start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string name(path.substr(start, end - start));
            engine::Transform* child = at->Find(name);
            at = child != nullptr ? child : engine::GameObject::Create(name, at)->transform();
            start = end + 1;
        }
    }
}

}  // namespace matchtest
