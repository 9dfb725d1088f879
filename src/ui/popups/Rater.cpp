/*
 * Decides when to ask for a rating, shows the question and carries out the answer. CheckRater
 * compares the game count with a counter kept in the preferences, and Show opens a pop-up whose
 * buttons call back into the Click methods. Those methods open a URL or a mail if needed, may
 * store -1 to end the prompts, and close the pop-up through Hide.
 */
#include "ui/popups/Rater.h"

#include <string_view>

#include "app/texts/TextManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/DeviceActions.h"
#include "platform/Prefs.h"
#include "ui/popups/PopupMultiChoices.h"

namespace {

// Characters the URL escaping keeps as they are (besides letters and digits).
bool KeptAsIs(unsigned char c) {
    static constexpr std::string_view kForbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    // Control characters, the space, DEL and all non-ASCII bytes fall outside the range; the
    // listed punctuation is inside it but still gets escaped.
    return c > 32 && c < 127 && kForbidden.find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

void Rater::Init(const std::string& urlAndroidValue, const std::string& iosAppId,
                 const std::string& mailDestValue, const std::string& gameNameValue) {
    urlAndroid = urlAndroidValue;
    IOSAppId = iosAppId;
    mailDest = mailDestValue;
    gameName = gameNameValue;
}

// Example with modValue 5: the counter starts at 1, so game 5 prompts and stores 2. The step is
// then 10, so game 10 prompts and stores 3, and the next prompt comes at game 15.
void Rater::CheckRater(int32_t nb_games, int32_t modValue) {
    int32_t k = platform::Prefs::GetInt(PREF_RATER, 0);
    if (k == -1) {
        return;
    }
    // Zero means no check has been made yet. It becomes 1 even when nb_games is not positive,
    // because that test comes later.
    if (k == 0) {
        k = 1;
        platform::Prefs::SetInt(PREF_RATER, k);
    }
    if (nb_games <= 0) {
        return;
    }
    // In 64 bits: a large define times the counter must not wrap into a multiple.
    const int64_t m = static_cast<int64_t>(modValue) * k;
    // A zero modValue gives a zero step; testing it first avoids a modulo by zero.
    if (m == 0 || nb_games % m != 0) {
        return;
    }
    platform::Prefs::SetInt(PREF_RATER, k + 1);
    Show();
}

void Rater::Show() {
    const PopupMultiChoices::ButtonCallbacks buttons = {
        {TextManager::Tr("_RATEBOX_5STARS", "Give 5 stars"), Callback<>(this, &Rater::Click5Stars)},
        {TextManager::Tr("_RATEBOX_4STARS", "Give 4 stars or less"),
         Callback<>(this, &Rater::Click4Stars)},
        {TextManager::Tr("_RATEBOX_LATER", "I'll rate it later"),
         Callback<>(this, &Rater::ClickRemind)},
    };
    popup = PopupMultiChoices::Show(
        TextManager::Tr("_RATEBOX_TITLE", "Rate Your Experience"),
        TextManager::Tr("_RATEBOX_MSG", "You like {0}? Let everyone know! ", gameName),
        std::string(), buttons, {}, {}, true);
}

void Rater::Click5Stars() {
    if (!urlAndroid.empty()) {
        platform::DeviceActions::Current().OpenURL(urlAndroid);
    }
    StopRemind();
    Hide();
}

void Rater::Click4Stars() {
    // Subject and body are escaped before being joined, so an & or ? inside a translation or the
    // game name is not taken for a separator of the mail link.
    const std::string subject =
        MyEscapeURL(TextManager::Tr("_RATEBOX_MAIL_SUBJECT", "{0} Notation ", gameName));
    const std::string body = MyEscapeURL(TextManager::Tr(
        "_RATEBOX_MAIL_BODY", "You do not want to give 5 stars to {0}. Could you tell us why? ",
        gameName));
    platform::DeviceActions::Current().OpenURL("mailto:" + mailDest + "?subject=" + subject +
                                               "&body=" + body);
    StopRemind();
    Hide();
}

// Nothing is stored here: CheckRater already raised the counter before showing the prompt.
void Rater::ClickRemind() {
    Hide();
}

void Rater::ClickStop() {
    StopRemind();
    Hide();
}

void Rater::StopRemind() {
    platform::Prefs::SetInt(PREF_RATER, -1);
}

void Rater::Hide() {
    if (popup && !popup->IsClosing()) {
        popup->Close();
    }
}

std::string Rater::MyEscapeURL(const std::string& url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char ch : url) {
        // Where char is signed, a byte above 127 would be negative and give a wrong index into
        // kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            escaped += "%20";
        } else if (KeptAsIs(c)) {
            escaped += ch;
        } else {
            // Two hex digits per byte, high half first: & is 0x26 and becomes %26, while é is two
            // bytes in UTF-8 and becomes %C3%A9.
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

void Rater::Register() {
    engine::ComponentRegistry::Register<Rater>("Rater")
        .Member("urlAndroid", &Rater::urlAndroid)
        .Member("IOSAppId", &Rater::IOSAppId)
        .Member("mailDest", &Rater::mailDest)
        .Member("gameName", &Rater::gameName);
}
