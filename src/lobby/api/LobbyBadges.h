#pragma once

#include <cstdint>

#include "lobby/api/LobbyFound.h"

// What the screens below the lobby (the collection, the economy) ask of the lobby's count
// badges (NotificationManager).
class LobbyBadges : public LobbyFound<LobbyBadges> {
public:
    virtual ~LobbyBadges() = default;

    // New cards: one fewer (hidden while the deck builder is open), or shown and hidden.
    virtual void DecrNbNewEntityNotifValue() = 0;
    virtual void ShowNewEntityNotif(bool show) = 0;
    // Cards that can be upgraded.
    virtual void SetNbEntityUpgradableNotifValue(int32_t value) = 0;
    virtual void ShowEntityUpgradableNotif(bool show) = 0;
    // The base's badge (the farm's monsters to collect).
    virtual int32_t GetBaseNotificationValue() const = 0;
    virtual void SetBaseNotificationValue(int32_t value) = 0;
    virtual void ShowBaseNotification(bool show) = 0;
};
