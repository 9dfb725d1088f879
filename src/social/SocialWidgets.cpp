/*
 * Shared steps of the social screens; OverlayList keeps no state of its own and reads the list's
 * active flag instead.
 */
#include "social/SocialWidgets.h"

#include "app/pictures/SpriteManager.h"
#include "social/SocialBehaviour.h"

namespace socialui {

void SetLoading(bool shown) {
    SocialBehaviour* social = SocialBehaviour::instance().get();
    if (social != nullptr) {
        ui::SetShown(social->loadingPopup, shown);
    }
}

void PaintRow(const engine::Ref<engine::Image>& background, int32_t rank, bool own) {
    if (!background) {
        return;
    }
    // Rank 2 gives sprite 1 even for the own row, which then differs by its tint; rank 12 gives 3
    // or 4.
    const int32_t sprite = rank >= 1 && rank <= 3 ? rank - 1 : (own ? 3 : 4);
    background->sprite = SpriteManager::getTopTeamsAndPlayersSprite(sprite);
    background->color = own ? core::Color{0x71 / 255.0f, 1.0f, 0.0f, 1.0f} : core::Color::white();
}

void OverlayList::Hide() const {
    ui::SetShown(list, false);
    ui::SetShown(catcher, false);
}

void OverlayList::Close() const {
    if (!IsShown()) {
        return;
    }
    // The check above keeps a second Close from popping another screen's entry.
    BackButtonHandler::RemoveLastBackFunctionFromStack();
    Hide();
}

}  // namespace socialui
