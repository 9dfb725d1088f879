/*
 * Fills a friend cell from its row: SetData pulls the picture address and the name out of the
 * table, and SetFriendInfo starts the download and writes the label.
 */
#include "ui/scroll/FbFriend.h"

#include "app/services/FbUser.h"
#include "app/util/HashtableExtensions.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void FbFriend::SetData(const core::TablePtr& objectData) {
    QGListItem::SetData(objectData);
    if (!objectData) {
        return;
    }
    // A key that yields no string becomes empty text, so a reused cell does not keep the previous
    // friend's name.
    SetFriendInfo(HashtableExtensions::getString(objectData, "image_url").value_or(""),
                  HashtableExtensions::getString(objectData, "name").value_or(""));
}

void FbFriend::SetFriendInfo(const std::string& imageUrl, const std::string& friendName) {
    if (FbUser* user = fbUser.get()) {
        user->LoadPictureURL(
            imageUrl,
            [user = engine::Ref<FbUser>(user)](std::shared_ptr<engine::Texture2D> texture,
                                               engine::Ref<engine::Transform> row) {
                // The captured Ref is tested again when the download answers, as the user object
                // may be gone by then.
                if (user) {
                    user->FriendPictureCallback(std::move(texture), row);
                }
            },
            nullptr);
    }
    if (name) {
        name->SetText(friendName);
    }
}

void FbFriend::Register() {
    engine::ComponentRegistry::Register<FbFriend>("FbFriend")
        .Member("picture", &FbFriend::picture)
        .Member("name", &FbFriend::name)
        .Member("fbUser", &FbFriend::fbUser);
}
