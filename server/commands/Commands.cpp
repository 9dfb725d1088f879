#include "server/commands/Commands.h"

namespace server {

void RegisterTypedCommands(Gateway& gateway) {
    RegisterGameCommands(gateway);
    RegisterPlayerCommands(gateway);
    RegisterMessageCommands(gateway);
    RegisterCollectionCommands(gateway);
    RegisterFarmCommands(gateway);
    RegisterTeamCommands(gateway);
}

}  // namespace server
