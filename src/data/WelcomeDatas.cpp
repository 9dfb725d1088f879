/*
 * Keeps the news list and a server clock that LoadExternal sets and GetTime carries forward with
 * the engine's real time.
 */
#include "data/WelcomeDatas.h"

#include "app/util/HashtableExtensions.h"
#include "data/SingleInstance.h"
#include "engine/Time.h"

WelcomeDatas::WelcomeDatas() : newsDatas(core::List::Make()), topClanDatas(core::List::Make()) {}

WelcomeDatas& WelcomeDatas::instance() {
    return SingleInstance<WelcomeDatas>("WelcomeDatas");
}

void WelcomeDatas::LoadExternal(const core::Value& data) {
    if (!data.IsTable() || !data.AsTable()->Contains("news")) {
        return;
    }
    const core::Value& news = data.AsTable()->Get("news");
    // Readers of the list must allow for null.
    newsDatas = news.IsList() ? news.AsList() : nullptr;
    timeServer = HashtableExtensions::getInt(data, "time");
    timeClient = static_cast<int32_t>(engine::Time::realtimeSinceStartup());
}

int32_t WelcomeDatas::GetTime() const {
    // With timeServer 1000, timeClient 12 and real time 15.5, the difference 3.5 is cut to 3,
    // giving 1003.
    return timeServer + static_cast<int32_t>(engine::Time::realtimeSinceStartup() -
                                             static_cast<float>(timeClient));
}
