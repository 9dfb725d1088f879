#include "net/NetComponents.h"

#include "net/ConnectManager.h"
#include "net/InternetChecker.h"

void RegisterNetComponents() {
    InternetChecker::Register();
    ConnectManager::Register();
}
