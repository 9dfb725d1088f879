/*
 * Reads the social user's profile, downloads pictures in a coroutine and recycles the friend rows.
 * A picture goes from LoadPictureURL through the download routine to the given callback;
 * FriendPictureCallback has the matching signature and puts it in a row's Friend component. Rows
 * move between two lists: friendShow holds those in use, friendPool the parked, inactive ones.
 */
#include "app/services/FbUser.h"

#include <algorithm>

#include "app/services/Friend.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/Http.h"

std::string FbUser::GetUserName() const {
    if (!userFbProfile) {
        return {};
    }
    auto it = userFbProfile->find("first_name");
    return it == userFbProfile->end() ? std::string() : it->second;
}

std::shared_ptr<engine::Texture2D> FbUser::GetProfilePic() const {
    return userProfilePic ? userProfilePic->texture : nullptr;
}

void FbUser::LoadPictureURL(const std::string& url, LoadPictureCallback callback,
                            engine::Ref<engine::Transform> f) {
    StartCoroutine(LoadPictureEnumerator(url, std::move(callback), f));
}

// The arguments are taken by value because the routine still needs them after the wait, when the
// caller's own strings may be gone.
engine::Routine FbUser::LoadPictureEnumerator(std::string url, LoadPictureCallback callback,
                                              engine::Ref<engine::Transform> f) {
    // Shared by the HTTP callback and this routine, so a late response still has a place to be
    // written even if the routine has ended. It stays empty until the response arrives, which is
    // what the wait tests.
    auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
    platform::Http::Get(url,
                        [answer](const platform::HttpResponse& response) { *answer = response; });
    engine::WaitUntil done([answer] { return answer->has_value(); });
    co_await done;
    auto texture = std::make_shared<engine::Texture2D>();
    if ((*answer)->ok() && !(*answer)->body.empty()) {
        texture->LoadImage((*answer)->body);
    }
    if (callback) {
        callback(texture, f);
    }
}

void FbUser::FriendPictureCallback(std::shared_ptr<engine::Texture2D> texture,
                                   engine::Ref<engine::Transform> f) {
    if (!f) {
        return;
    }
    if (Friend* row = f->gameObject()->GetComponent<Friend>()) {
        row->SetFriendProfilePic(std::move(texture));
    }
}

core::Value FbUser::GetListHashtableFriend(int32_t /*nbFriends*/, bool /*randomOrder*/) const {
    return core::Value::List();
}

void FbUser::InitPool() {
    friendPool.insert(friendPool.end(), friendShow.begin(), friendShow.end());
    friendShow.clear();
    for (auto& row : friendPool) {
        if (row) {
            engine::Destroy(row.get());
        }
    }
    friendPool.clear();
}

engine::GameObject* FbUser::ObtainFromPool() {
    // With a pool of one destroyed row followed by a live row A, the first pass drops the dead
    // entry and leaves row null, the second takes A, and no copy is made. A reused row still shows
    // its last name and picture, since parking only deactivates it.
    engine::GameObject* row = nullptr;
    while (!friendPool.empty() && row == nullptr) {
        row = friendPool.front().get();  // a row destroyed meanwhile is skipped
        friendPool.erase(friendPool.begin());
    }
    if (row == nullptr) {
        row = engine::Instantiate(prefabFriend.get(), friendContainer.get());
        row->transform()->SetLocalScale(core::Vector3(1.0f, 1.0f, 1.0f));
    }
    friendShow.emplace_back(row);
    row->SetActive(true);
    return row;
}

void FbUser::FreeRowObject(engine::GameObject* f) {
    auto it = std::find(friendShow.begin(), friendShow.end(), engine::Ref<engine::GameObject>(f));
    if (it != friendShow.end()) {
        friendShow.erase(it);
    }
    friendPool.emplace_back(f);
    f->SetActive(false);
}

void FbUser::FreeAllRowObjects() {
    // FreeRowObject erases the row from friendShow, so taking the front again on each pass works
    // through the list and ends. A destroyed row can't be deactivated, so it is dropped here and
    // not parked.
    while (!friendShow.empty()) {
        engine::GameObject* row = friendShow.front().get();
        if (row == nullptr) {
            friendShow.erase(friendShow.begin());
            continue;
        }
        FreeRowObject(row);
    }
}

void FbUser::Register() {
    engine::ComponentRegistry::Register<FbUser>("FbUser")
        .Member("userProfilePic", &FbUser::userProfilePic)
        .Member("userName", &FbUser::userName)
        .Member("friendContainer", &FbUser::friendContainer)
        .Member("prefabFriend", &FbUser::prefabFriend);
}
