/*
 * Puts the client's command groups on one gateway in a single call; the economy and socket token
 * commands are not among them, since their registration also takes the game content or the token
 * objects.
 */
#include "server/commands/Commands.h"

namespace server {

// Declared here and not in Commands.h; the definitions must keep these exact signatures, or the
// program does not link.
void RegisterTextCommands(Gateway& gateway);        // TextCommands.cpp
void RegisterTimerCommands(Gateway& gateway);       // TimerCommands.cpp
void RegisterAccountCommands(Gateway& gateway);     // AccountCommands.cpp
void RegisterDataLoaderCommands(Gateway& gateway);  // DataLoaderCommands.cpp
void RegisterAnalyticsCommands(Gateway& gateway);   // AnalyticsCommands.cpp
void RegisterFrameworkCommands(Gateway& gateway);   // FrameworkCommands.cpp

void RegisterTypedCommands(Gateway& gateway) {
    RegisterGameCommands(gateway);
    RegisterMatchCommands(gateway);
    RegisterPlayerCommands(gateway);
    RegisterMessageCommands(gateway);
    RegisterCollectionCommands(gateway);
    RegisterDeckCommands(gateway);
    RegisterFarmCommands(gateway);
    RegisterTeamCommands(gateway);
    RegisterTextCommands(gateway);
    RegisterTimerCommands(gateway);
    RegisterAccountCommands(gateway);
    RegisterDataLoaderCommands(gateway);
    RegisterAnalyticsCommands(gateway);
    RegisterFrameworkCommands(gateway);
    // Without chest rewards until the serving server registers them again with its content.
    RegisterTutorialCommands(gateway, nullptr);
}

}  // namespace server
