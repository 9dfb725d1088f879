// The social-network wrappers: invitation bookkeeping, the platform client's wiring, the
// lobby's sign-in button and the friend-row pool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/services/DeviceServiceComponents.h"
#include "app/services/FbUser.h"
#include "app/services/Friend.h"
#include "app/services/QGFacebook.h"
#include "app/shell/GameManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "net/ConnectManager.h"
#include "net/FacebookLoginButton.h"
#include "net/FacebookManager.h"
#include "platform/Http.h"
#include "platform/SocialNetworkSignIn.h"
#include "support/EngineFixture.h"
#include "testing/FakeHttpTransport.h"

namespace {

// Messenger's listeners and QGFacebook's filters are static, so the tests reach them without an
// object. Scene objects are driven through Step, which advances the engine.
class SocialNetworkTest : public testsupport::EngineFixture {
protected:
    template <class... Args>
    static size_t Listeners(const BusEvent<Args...>& event) {
        const auto& table = Messenger::eventTable();
        auto it = table.find(event.name);
        // An event nobody has subscribed to may have no entry, or an entry without a list; both
        // count as zero.
        return it == table.end() || !it->second.listeners ? 0 : it->second.listeners->Count();
    }
};

// The IDs to exclude come in as one comma-separated text and are split on sending: "a,b" gives two
// entries. An empty text clears the optional rather than leaving an empty list.
TEST_F(SocialNetworkTest, InvitationsPrepareTheirFiltersAndNothingElse) {
    QGFacebook::FriendSelectorExcludeIds = "a,b";
    QGFacebook::SendInvite();
    ASSERT_TRUE(QGFacebook::excludeIds.has_value());
    EXPECT_EQ(*QGFacebook::excludeIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(QGFacebook::friendFilter, std::vector<std::string>{"app_non_users"});
    QGFacebook::AddToFriendSelector({"x"});
    EXPECT_EQ(QGFacebook::friendFilter, (std::vector<std::string>{"app_non_users", "x"}));

    QGFacebook::FriendSelectorExcludeIds = "";
    QGFacebook::SendInvite();
    EXPECT_FALSE(QGFacebook::excludeIds.has_value());
    // The earlier "x" is gone: each SendInvite builds the filter anew, so AddToFriendSelector has
    // to be called after it.
    EXPECT_EQ(QGFacebook::friendFilter, std::vector<std::string>{"app_non_users"});
}

// Clicking does not look for an existing subscription, so two clicks leave two listeners, and one
// login event would reach both.
TEST_F(SocialNetworkTest, EachInviteClickSubscribesOnceMoreAndSetsTheStatus) {
    auto* facebook = engine::GameObject::Create("Facebook")->AddComponent<QGFacebook>();
    EXPECT_EQ(facebook->status, "Ready");
    facebook->OnInviteClicked();
    facebook->OnInviteClicked();
    EXPECT_EQ(Listeners(QGFacebook::FB_LOGIN), 2u);
    EXPECT_EQ(facebook->status, "Invite");
    facebook->OnSendObjectClicked("o");
    EXPECT_EQ(facebook->status, "SentObject");
    facebook->OnRequestObjectClicked("o");
    EXPECT_EQ(facebook->status, "RequestObject");
}

TEST_F(SocialNetworkTest, TheClientIsOnlyUsedWhereThePlatformHasOne) {
    std::vector<std::string> events;
    Messenger::AddListener(QGFacebook::FB_INIT_SUCCESS, [&] { events.push_back("init"); });
    Messenger::AddListener(QGFacebook::FB_LOGIN,
                           [&](std::string id) { events.push_back("login " + id); });
    // Linux: nothing happens at all.
    QGFacebook::Init();
    QGFacebook::Login(false);
    EXPECT_TRUE(events.empty());

    // From here on the platform has a sign-in client. Scripted results are used up in order, one
    // per Login: first the success, then the cancel.
    auto& network = platform::ScriptedSocialNetworkSignIn::Install();
    network.ScriptSuccess("u-7", "access-token");
    network.ScriptCancel();
    QGFacebook::Init();
    QGFacebook::Login(false);
    QGFacebook::Login(false);  // cancelled: no event
    QGFacebook::Logout();
    // Just one "init" although Init ran twice, since the first call had no client. The login event
    // carries the user's ID, not the token.
    EXPECT_EQ(events, (std::vector<std::string>{"init", "login u-7"}));
    EXPECT_EQ(network.logOutCalls, 1);
}

TEST_F(SocialNetworkTest, TheSignInButtonActsOnTheSessionsFirstAnswerOnly) {
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* go = engine::GameObject::CreateUI("FacebookButton");
    auto* button = go->AddComponent<FacebookLoginButton>();
    button->fbLoginImage = engine::Sprite::FromTexture(engine::Texture2D::Create(2, 2));
    button->fbLogoutImage = engine::Sprite::FromTexture(engine::Texture2D::Create(2, 2));
    button->facebookDisplayImage =
        engine::GameObject::CreateUI("Picture", go->transform())->AddComponent<engine::Image>();
    int asked = 0;
    // Registered before the first Step, because that is when the button asks.
    Messenger::AddListener(ConnectManager::SEND_FACEBOOK_BUTTON, [&] {
        ++asked;
        // The answer is sent from inside the question's own broadcast, so the button must be
        // listening for it before it asks.
        Messenger::Broadcast(ConnectManager::DISPLAY_FACEBOOK_BUTTON, false);
    });
    Step(0.02);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(go->activeSelf());
    Messenger::Broadcast(ConnectManager::DISPLAY_FACEBOOK_BUTTON, true);
    EXPECT_FALSE(go->activeSelf()) << "later answers are ignored";

    // The picture shows what a click would do: signed out shows the login image, signed in the
    // logout image.
    button->ChangeStateDisplay(false);
    EXPECT_EQ(button->facebookDisplayImage->sprite, button->fbLoginImage);
    button->ChangeStateDisplay(true);
    EXPECT_EQ(button->facebookDisplayImage->sprite, button->fbLogoutImage);

    // A shown button keeps showing the signed-out picture while the session has a manager.
    button->ChangeStateDisplay(false);
    go->SetActive(true);
    auto* session = engine::GameObject::Create("Session")->AddComponent<ConnectManager>();
    // A session alone is not enough: with no facebookManager set, the step leaves the login
    // picture in place.
    manager->connectManager = session;
    Step(0.02);
    EXPECT_EQ(button->facebookDisplayImage->sprite, button->fbLoginImage);
    session->facebookManager = engine::GameObject::Create("Fb")->AddComponent<FacebookManager>();
    Step(0.02);
    // The picture follows the presence of the manager, not its login state: it changes although
    // IsLoggedIn is still false.
    EXPECT_EQ(button->facebookDisplayImage->sprite, button->fbLogoutImage);
    EXPECT_FALSE(session->facebookManager->IsLoggedIn());
}

// Adds an FbUser with a container for its rows and a template row to copy. The template is
// inactive, and ObtainFromPool has to switch each copy on.
class FbUserTest : public SocialNetworkTest {
protected:
    void SetUp() override {
        SocialNetworkTest::SetUp();
        RegisterDeviceServiceComponents();  // rows are copied through their registered fields
        engine::GameObject* go = engine::GameObject::Create("FbUser");
        user = go->AddComponent<FbUser>();
        user->friendContainer = engine::GameObject::Create("Friends")->transform();
        engine::GameObject* row = engine::GameObject::Create("FriendRow");
        row->AddComponent<Friend>();
        row->SetActive(false);
        user->prefabFriend = row;
    }
    FbUser* user = nullptr;
};

// Freed rows are hidden and kept, then handed out in the order they were freed: a, then b. Only
// when none is left is the template copied again.
TEST_F(FbUserTest, ThePoolReusesTheFirstRowFreed) {
    engine::GameObject* a = user->ObtainFromPool();
    engine::GameObject* b = user->ObtainFromPool();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), user->friendContainer.get());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(user->friendShow.size(), 2u);

    user->FreeAllRowObjects();
    EXPECT_TRUE(user->friendShow.empty());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(user->ObtainFromPool(), a);
    EXPECT_EQ(user->ObtainFromPool(), b);
    EXPECT_NE(user->ObtainFromPool(), a) << "an empty pool makes a new row";

    // Unlike a plain pointer, a Ref turns false once its object is destroyed, which makes the
    // destruction visible. At this point a is a row in use, so InitPool is shown to clear those
    // too.
    engine::Ref<engine::GameObject> kept(a);
    user->InitPool();
    // The step lets the destruction finish before the Ref is read.
    Step(0.02);
    EXPECT_TRUE(user->friendShow.empty());
    EXPECT_TRUE(user->friendPool.empty());
    EXPECT_FALSE(kept);
}

// Without data the answers are an empty text and an empty list, never null, so callers can use
// them directly. The name is the profile's "first_name".
TEST_F(FbUserTest, NoProfileNoNameAndNoFriends) {
    EXPECT_EQ(user->GetUserName(), "");
    user->userFbProfile = std::map<std::string, std::string>{{"first_name", "Zoe"}};
    EXPECT_EQ(user->GetUserName(), "Zoe");
    const core::Value friends = QGFacebook::CreateListOfFriends(10, *user);
    ASSERT_TRUE(friends.IsList());
    EXPECT_EQ(friends.AsList()->Count(), 0u);
}

TEST_F(FbUserTest, APictureDownloadAlwaysCallsBackAndReachesTheRow) {
    auto fake = std::make_shared<platform::FakeHttpTransport>();
    // A real encoded image, so the download goes through actual decoding. Unequal sides would
    // expose swapped width and height.
    const auto png = engine::Texture2D::Create(3, 2)->EncodeToPNG();
    fake->SetHandler([png](const platform::HttpRequest& request) {
        if (request.url.find("good") != std::string::npos) {
            return platform::FakeHttpTransport::Reply(200, core::Bytes(png.begin(), png.end()));
        }
        return platform::FakeHttpTransport::Reply(404, {});
    });
    platform::Http::SetTransport(fake);

    engine::GameObject* row = user->ObtainFromPool();
    auto* picture =
        engine::GameObject::CreateUI("Pic", row->transform())->AddComponent<engine::RawImage>();
    row->GetComponent<Friend>()->friendProfilePic = picture;
    std::vector<std::pair<int, int>> sizes;
    // A null texture is recorded as -1 by -1, which keeps it apart from the 0 by 0 texture a
    // failed download delivers. The sizes are read first because the pointer is moved away on the
    // next line.
    auto callback = [&](std::shared_ptr<engine::Texture2D> t, engine::Ref<engine::Transform> f) {
        sizes.emplace_back(t ? t->width() : -1, t ? t->height() : -1);
        user->FriendPictureCallback(std::move(t), f);
    };
    user->LoadPictureURL("http://127.0.0.1/good.png", callback, row->transform());
    // With no target row, the forwarded callback also has to cope with a null transform.
    user->LoadPictureURL("http://127.0.0.1/missing.png", callback, nullptr);
    // Downloads finish over later steps. The limit of five makes a lost callback fail the size
    // check below instead of looping forever.
    for (int i = 0; i < 5 && sizes.size() < 2; ++i) {
        Step(0.02);
    }
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], std::make_pair(3, 2));
    EXPECT_EQ(sizes[1], std::make_pair(0, 0)) << "a failed download still calls back";
    ASSERT_TRUE(picture->texture);
    // The row's picture still has the width of the good image, so the failed download, which named
    // no row, did not disturb it.
    EXPECT_EQ(picture->texture->width(), 3);
}

}  // namespace
