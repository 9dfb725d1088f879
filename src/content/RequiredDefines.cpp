/*
 * Holds the fixed table of defines that the content must supply, each with its type name and its
 * bounds. The table is built on the first call and the same one is returned by reference
 * afterwards, so callers may keep pointers into it.
 */
#include "content/RequiredDefines.h"

namespace content {

// An empty pair of braces leaves that bound unset. The array and string rows have neither bound,
// and each number row has a least value of 0 or 1. Only the port rows also have an upper bound,
// 65535, the highest port number TCP allows.
const std::vector<RequiredDefine>& RequiredDefines() {
    // Ports of 0 stand for the serving server's own port, filled in when it sends them.
    static const std::vector<RequiredDefine> defines = {
        {"PLAYER_RANK_POINTS", "array", {}, {}},
        {"TEAM_RANK_POINTS", "array", {}, {}},
        {"REFRESH_EVENT_RATE_SECONDS", "number", 1, {}},
        {"REFRESH_STATUS_SECONDS", "number", 1, {}},
        {"CHEST_NB_SLOT_MAX", "number", 1, {}},
        {"CHEST_DAILY_NB_STACK_MAX", "number", 1, {}},
        {"SCHEDULED_CHEST_RELOAD_TIME", "number", 1, {}},
        {"SCHEDULED_CHEST_TYPE", "number", 1, {}},
        {"DESTRUCTION_CHEST_RELOAD_TIME", "number", 1, {}},
        {"DESTRUCTION_CHEST_TYPE", "number", 1, {}},
        {"DESTRUCTION_REQUIRED_DESTRUCTION_CHEST", "number", 1, {}},
        {"POOL_PREFAB_MAX_OBJECTS", "number", 1, {}},
        {"POOL_PREFAB_MAX_OBJECTS_ANDROID", "number", 1, {}},
        {"POOL_PARTICLES_MAX_OBJECTS", "number", 1, {}},
        {"POOL_PARTICLES_MAX_OBJECTS_ANDROID", "number", 1, {}},
        {"SOCKET_HTTP_TUNNEL_PORT", "number", 0, 65535},
        {"SOCKET_HTTP_TUNNEL_POLLINGRATE", "number", 1, {}},
        {"SOCKET_NO_RESPONSE_SECONDS", "number", 1, {}},
        {"SOCKET_WAIT_RESPONSE_TIME", "number", 1, {}},
        {"SOCKET_GAME_IP", "string", {}, {}},
        {"SOCKET_GAME_PORT", "number", 0, 65535},
        {"SOCKET_GAME_PORT_WS", "number", 0, 65535},
        {"SOCKET_SOCIAL_IP", "string", {}, {}},
        {"SOCKET_SOCIAL_PORT", "number", 0, 65535},
        {"SOCKET_SOCIAL_PORT_WS", "number", 0, 65535},
        {"_LOCAL_NOTIF_CHEST_FORGOTTEN_TIME", "number", 1, {}},
        {"RATER_NB_GAME_MODULO", "number", 0, {}},
        {"NB_VICTORY_BEFORE_ASK_NICKNAME", "number", 0, {}},
    };
    return defines;
}

}  // namespace content
