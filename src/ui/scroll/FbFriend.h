#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/scroll/QGListItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class FbUser;

// A cell of a scroll list of social-network friends: a name and a picture downloaded by fbUser.
// The download passes no row to its callback, so the picture lands nowhere (the list is always
// empty on this platform anyway).
class FbFriend : public QGListItem {
public:
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> name;
    engine::Ref<FbUser> fbUser;

    // Reads "image_url" and "name" of the row.
    void SetData(const core::TablePtr& objectData) override;
    void SetFriendInfo(const std::string& imageUrl, const std::string& friendName);
    void OnClick() override {}

    static void Register();
};
