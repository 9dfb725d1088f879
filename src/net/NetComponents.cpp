#include "net/NetComponents.h"

#include "net/ConfigSite.h"
#include "net/ConnectManager.h"
#include "net/InternetChecker.h"

void RegisterNetComponents() {
    ConfigSite::Register();
    InternetChecker::Register();
    ConnectManager::Register();
}
