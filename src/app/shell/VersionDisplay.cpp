/*
 * Sets two labels once, in Start: one from the configuration that GameManager holds, the other to
 * an empty text.
 */
#include "app/shell/VersionDisplay.h"

#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/ui/Text.h"

void VersionDisplay::Start() {
    goGameManager = engine::GameObject::Find("GameManager");
    GameManager* manager = goGameManager ? goGameManager->GetComponent<GameManager>() : nullptr;
    engine::Text* label = GetComponent<engine::Text>();
    // The manager is tested before GetCurrentConfig is called on it. If anything is absent, the
    // label keeps the text it has.
    if (!manager || !manager->GetCurrentConfig() || !label) {
        core::Log::Warning("app",
                           "VersionDisplay: no GameManager with a site configuration, or no label");
        return;
    }
    const auto& config = manager->GetCurrentConfig();
    label->SetText("V" + config->devVersionID + " -- " + config->devVersionDate);
}

void Watermark::Start() {
    if (engine::Text* label = GetComponent<engine::Text>()) {
        label->SetText("");
    }
}
