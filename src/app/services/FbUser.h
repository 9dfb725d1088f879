#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {
class RawImage;
class Text;
class Texture2D;
}  // namespace engine

// The signed-in social-network user: profile, friends and the pool of friend rows. No network
// is signed in on this platform, so the profile stays absent and the friend list empty; the
// row pool and the picture download work on their own.
class FbUser : public engine::Behaviour {
public:
    // A downloaded picture for a row (the row may be null).
    using LoadPictureCallback =
        std::function<void(std::shared_ptr<engine::Texture2D>, engine::Ref<engine::Transform>)>;

    static constexpr const char* userQueryString =
        "/v2.0/me?fields=id,first_name,friends.limit(100).fields(first_name,id,picture.width(128)"
        ".height(128)),invitable_friends.limit(100).fields(first_name,id,picture.width(128)."
        "height(128))";

    std::optional<std::map<std::string, std::string>> userFbProfile;
    engine::Ref<engine::RawImage> userProfilePic;
    engine::Ref<engine::Text> userName;
    std::vector<core::Value> friends;

    // The friend-row pool (scene settings: the container and the row template object).
    engine::Ref<engine::Transform> friendContainer;
    std::vector<engine::Ref<engine::GameObject>> friendPool;
    std::vector<engine::Ref<engine::GameObject>> friendShow;
    engine::Ref<engine::GameObject> prefabFriend;

    // The profile's "first_name"; empty without a profile.
    std::string GetUserName() const;
    std::shared_ptr<engine::Texture2D> GetProfilePic() const;

    void LoadPictureURL(const std::string& url, LoadPictureCallback callback,
                        engine::Ref<engine::Transform> f);
    // Downloads url and calls back with the picture, whatever the download gave (an empty
    // picture when it failed or was not a picture).
    engine::Routine LoadPictureEnumerator(std::string url, LoadPictureCallback callback,
                                          engine::Ref<engine::Transform> f);
    // Shows the picture in the row's Friend component, when there is a row.
    void FriendPictureCallback(std::shared_ptr<engine::Texture2D> texture,
                               engine::Ref<engine::Transform> f);
    // A new empty list (no friends are ever known here).
    core::Value GetListHashtableFriend(int32_t nbFriends, bool randomOrder) const;

    void Init() {}
    void MyPictureCallback(std::shared_ptr<engine::Texture2D>, engine::Ref<engine::Transform>) {}
    void LoadPictureAPI(const std::string&, LoadPictureCallback) {}
    void GetListFriend(int32_t) {}

    // Parks the rows in use, then destroys every parked row.
    void InitPool();
    // A parked row (the first one), else a new copy of prefabFriend under friendContainer at
    // scale 1; in use and active.
    engine::GameObject* ObtainFromPool();
    void FreeRowObject(engine::GameObject* f);
    void FreeAllRowObjects();

    static void Register();
};
