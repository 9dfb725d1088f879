#pragma once

#include <cstdint>

#include "core/Value.h"

// The home screen's news and the server's clock ("welcome").
class WelcomeDatas {
public:
    WelcomeDatas();

    static WelcomeDatas& instance();

    // Without a "news" key nothing changes. Otherwise the news list (null when it is not one),
    // the server time "time" (0 when missing) and the engine's real time at receipt.
    void LoadExternal(const core::Value& data);
    // The server's present time: its time at receipt plus the real seconds since.
    int32_t GetTime() const;
    const core::ListPtr& GetNewsDatas() const { return newsDatas; }
    const core::ListPtr& GetTopClanDatas() const { return topClanDatas; }

    core::ListPtr newsDatas;
    core::ListPtr topClanDatas;  // no section fills it
    int32_t timeServer = 0;
    int32_t timeClient = 0;  // whole seconds of real time since start-up
};
