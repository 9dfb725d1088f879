/*
 * Declares the component that ties a friend's id to the label and image showing that friend; only
 * the id is stored in the component itself.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class RawImage;
class Text;
class Texture2D;
}  // namespace engine

// One row of the social-network friend list.
class Friend : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> prefabFriend;
    engine::Ref<engine::Text> friendName;
    // Not displayed: setting it changes no widget, so the name and picture have to be set
    // separately.
    std::string friendId;
    engine::Ref<engine::RawImage> friendProfilePic;

    // Null when the reference is unset or its object has been destroyed.
    engine::GameObject* GetFriendRowObject() const { return prefabFriend.get(); }
    // The label texts; nothing (empty) without a label.
    void SetFriendName(const std::string& name);
    std::string GetFriendName() const;
    void SetFriendId(const std::string& id) { friendId = id; }
    const std::string& GetFriendId() const { return friendId; }
    void SetFriendProfilePic(std::shared_ptr<engine::Texture2D> texture);
    std::shared_ptr<engine::Texture2D> GetFriendProfilePic() const;

    static void Register();
};
