#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class PopupMultiChoices;

// The rating prompt: after certain numbers of victories it asks the player to rate the game.
// "5 stars" opens the store page; a lower rating prepares a mail to the support address. The
// counter lives in the preference "rater" (-1: never ask again).
class Rater : public engine::Behaviour {
public:
    static constexpr const char* PREF_RATER = "rater";

    engine::Ref<PopupMultiChoices> popup;
    std::string urlAndroid;
    std::string IOSAppId;
    std::string mailDest;
    std::string gameName;

    void Init(const std::string& urlAndroid, const std::string& IOSAppId,
              const std::string& mailDest, const std::string& gameName);
    // Shows the prompt when nb_games is a positive multiple of modValue times the counter (the
    // counter then goes up by one). A first check sets the counter to 1.
    void CheckRater(int32_t nb_games, int32_t modValue);
    void Show();

    // Opens the store page (when set), stops reminders and closes.
    void Click5Stars();
    // Opens a prepared mail to the support address, stops reminders and closes.
    void Click4Stars();
    // Closes; the next prompt waits for the next multiple.
    void ClickRemind();
    void ClickStop();
    void StopRemind();
    void Hide();

    // The text escaped for a URL (UTF-8 bytes, space as "+"), then every "+" as "%20".
    static std::string MyEscapeURL(const std::string& url);

    static void Register();
};
