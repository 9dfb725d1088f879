// libFuzzer target for the match server's readers of a searcher's login parameters and of the
// team selection ("6"), with the swap and hero-statistic checks: the typed object's bytes as a
// client sends them. Each reader answers within its rules or refuses; none may fail otherwise.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/socket/wire/SocketObject.h"
#include "server/match/MatchMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::SocketObject params;
    try {
        params = platform::SocketObject::FromBinary(std::span<const uint8_t>(data, size));
    } catch (const platform::SocketDataError&) {
        return 0;
    }
    namespace matchwire = server::matchwire;
    const matchwire::Search search = matchwire::ReadSearch(params);
    const bool known = search.kind == "classic" || search.kind == "ranked" ||
                       (search.challengeId != 0 &&
                        search.kind == "challenge_" + std::to_string(search.challengeId));
    if (!known ||
        (search.kind != "classic" && search.kind != "ranked" && search.challengeId == 0)) {
        std::abort();
    }
    const matchwire::TeamSelection team = matchwire::ReadTeamSelection(params);
    if (team.heroIds) {
        std::vector<int32_t> ids = *team.heroIds;
        std::sort(ids.begin(), ids.end());
        if (team.error || ids.size() != 4 ||
            std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
            std::abort();
        }
    }
    (void)matchwire::CheckSwap(params, {11, 12, 13, 14});
    std::string error;
    if (const auto stat = matchwire::ReadHeroStat(params, &error)) {
        if (stat->distance < 0 || stat->towerHit < 0) {
            std::abort();
        }
    }
    return 0;
}
