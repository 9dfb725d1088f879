#include "app/texts/QGText.h"

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

void QGText::Start() {
    targetText = GetComponent<engine::Text>();
    if (!targetText) {
        return;  // nothing to translate on this object
    }
    // Hosted by GameManager so that it outlives this object being switched off; without one
    // (a scene tried on its own) the label waits on itself for a GameManager to connect.
    engine::Behaviour* host = GameManager::instance().get();
    if (!host) {
        host = this;
    }
    host->StartCoroutine(TranslateWhenConnected(targetText, keyText));
}

namespace {

bool Connected() {
    GameManager* manager = GameManager::instance().get();
    return manager && manager->IsConnected();
}

}  // namespace

engine::Routine QGText::TranslateWhenConnected(engine::Ref<engine::Text> label, std::string key) {
    if (!Connected()) {
        engine::WaitUntil connected(&Connected);
        co_await connected;
    }
    if (engine::Text* text = label.get()) {
        text->SetText(TextManager::Tr(key, text->text(), {}));
    }
}

void QGText::Register() {
    engine::ComponentRegistry::Register<QGText>("QGText").Member("keyText", &QGText::keyText);
    TextManager::Register();
}
