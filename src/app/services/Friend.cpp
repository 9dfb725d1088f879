/*
 * Passes names and pictures straight to and from the row's widgets and keeps no copy of them, so
 * the getters return what the label or image holds now. Either widget may be unset: setting then
 * does nothing, and getting gives an empty string or null.
 */
#include "app/services/Friend.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

void Friend::SetFriendName(const std::string& name) {
    if (friendName) {
        friendName->SetText(name);
    }
}

std::string Friend::GetFriendName() const {
    return friendName ? friendName->text() : std::string();
}

void Friend::SetFriendProfilePic(std::shared_ptr<engine::Texture2D> texture) {
    if (friendProfilePic) {
        friendProfilePic->texture = std::move(texture);
    }
}

std::shared_ptr<engine::Texture2D> Friend::GetFriendProfilePic() const {
    return friendProfilePic ? friendProfilePic->texture : nullptr;
}

void Friend::Register() {
    engine::ComponentRegistry::Register<Friend>("Friend")
        .Member("prefabFriend", &Friend::prefabFriend)
        .Member("friendName", &Friend::friendName)
        .Member("friendId", &Friend::friendId)
        .Member("friendProfilePic", &Friend::friendProfilePic);
}
