#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

// Something a presenter draws. Headless, renderers only keep their state; they join the draw
// list while enabled on an active object.
class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int32_t sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;

    // The renderer's own copy of its shared material, made on first use (so changing it does
    // not change other renderers), as the usual `material` property does.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m);

    bool isVisible() const { return isActiveAndEnabled(); }
    // World-space bounds; a point at the object's position unless the renderer knows better.
    virtual core::Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownsMaterial_ = false;
};

// Sorting layer names in draw order ("Default" alone unless set). Unknown names sort last.
class SortingLayers {
public:
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    static int32_t IndexOf(const std::string& name);
};

}  // namespace engine
