#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace Ostrel {

// A component that draws in the immediate-mode GUI's passes while it is enabled.
class GuiBehaviour : public engine::Behaviour {
public:
    virtual void OnGUI() = 0;

    void OnEnable() override;
    void OnDisable() override;

    // One pass: every enabled drawer in the order it was enabled.
    static void RunGuiPass();
};

// Draws a fixed label at the top left of the screen.
class AdvertisingTools : public GuiBehaviour {
public:
    std::string text = "Advertising";
    void OnGUI() override;
};

// Changes a UI text at given whole seconds after start-up.
class UTwinManager : public engine::Behaviour {
public:
    std::vector<std::string> twins;
    std::vector<float> twinKeys;
    engine::Ref<engine::Text> target;

    void Start() override;
    void FixedUpdate() override {}
    void TextView();

private:
    engine::Routine Repeat();
};

}  // namespace Ostrel
