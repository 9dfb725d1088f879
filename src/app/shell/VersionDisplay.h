#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// On a label of the boot scene: shows "V<devVersionID> -- <devVersionDate>" of the site
// configuration GameManager uses.
class VersionDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> goGameManager;
    void Start() override;
};

// On a label of the boot scene: hides the designed text.
class Watermark : public engine::Behaviour {
public:
    void Start() override;
};
