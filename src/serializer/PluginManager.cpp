/*
 * Keeps the three static tables behind plug-in registration and carries a plug-in through its
 * life. Adding goes through Route and removal through RouteRemoval, two parallel chains that test
 * the built-in type names first and consult the run-time tables only for other names. Handlers and
 * Removers are filled together by RegisterPluginHandler, while Plugins decides whether a removal
 * does anything at all. Failures in routing surface as PluginManagerException, and the order of
 * the steps around it determines what state the plug-in is left in.
 */
#include "serializer/PluginManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/Format.h"
#include "core/Statics.h"
#include "core/TypeName.h"
#include "serializer/FrameworkManagers.h"
#include "serializer/Gateway.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/Serializer.h"
#include "serializer/ULog.h"

namespace Ostrel {

std::map<std::string, PluginManager::PluginHandlerCallback> PluginManager::Handlers;
std::map<std::string, PluginManager::PluginRemoverCallback> PluginManager::Removers;
std::vector<PluginPtr> PluginManager::Plugins;

namespace {

// Initialised once, before the tables are used through this class; the function it hands over
// empties all three tables together, so no listed plug-in outlives its handlers.
const bool kRegistered = [] {
    core::Statics::Register("Ostrel::PluginManager", [] {
        PluginManager::Handlers.clear();
        PluginManager::Removers.clear();
        PluginManager::Plugins.clear();
    });
    return true;
}();

// Compares shared pointers, so identity is the object's address: two plug-ins of the same class
// and type count as different.
bool Listed(const PluginPtr& plugin) {
    return std::find(PluginManager::Plugins.begin(), PluginManager::Plugins.end(), plugin) !=
           PluginManager::Plugins.end();
}

void Route(const PluginPtr& plugin) {
    const std::string type = plugin->PluginType();
    // A plain "UPlugin" belongs to no service; returning here still lets AddPlugin list it and
    // call Added.
    if (type == UPluginType::Plugin) {
        return;
    }
    if (type == UPluginType::Serialize) {
        Serializer::PluginHandler(plugin);
    } else if (type == UPluginType::Language) {
        LanguagePlugins::PluginHandler(plugin);
    } else if (type == UPluginType::Gateway) {
        Gateway::PluginHandler(plugin);
    } else if (type == UPluginType::File) {
        FilePlugins::PluginHandler(plugin);
    } else if (type == UPluginType::Quality) {
        QualityPlugins::PluginHandler(plugin);
    } else {
        // Reached only for names outside the built-in six, so a handler registered under
        // "UGateway", say, is never consulted. An entry holding an empty callback is treated like
        // a missing one.
        auto it = PluginManager::Handlers.find(type);
        if (it == PluginManager::Handlers.end() || !it->second) {
            throw PluginManagerException(
                core::Format("Not find PluginHandler for type '{0}'. ", plugin->ToString()) + "\n" +
                "Please use PluginManager.RegisterPluginHandler before. ");
        }
        it->second(plugin);
    }
}

void RouteRemoval(const PluginPtr& plugin) {
    const std::string type = plugin->PluginType();
    // These kinds have no removal step in a service; RemovePlugin still calls their Remove and
    // takes them off the list.
    if (type == UPluginType::Plugin || type == UPluginType::Language || type == UPluginType::File ||
        type == UPluginType::Quality) {
        return;
    }
    if (type == UPluginType::Serialize) {
        Serializer::PluginRemove(plugin);
    } else if (type == UPluginType::Gateway) {
        Gateway::PluginRemove(plugin);
    } else {
        auto it = PluginManager::Removers.find(type);
        if (it == PluginManager::Removers.end() || !it->second) {
            throw PluginManagerException(
                core::Format("Not find Removers for type .{0}. ", plugin->ToString()) + "\n" +
                "Please use PluginManager.RegisterPluginHandler before. ");
        }
        it->second(plugin);
    }
}

}  // namespace

std::string IOstrelPlugin::ToString() const {
    // typeid on a dereferenced polymorphic object yields the run-time class, so a derived plug-in
    // reports its own name, not IOstrelPlugin.
    return core::DemangledName(typeid(*this));
}

void PluginManager::AddPlugin(const PluginPtr& plugin) {
    (void)kRegistered;
    if (!plugin) {
        throw std::invalid_argument("PluginManager.AddPlugin: the plug-in is null");
    }
    // Activate runs before routing, so the service receives a plug-in that is already active.
    plugin->Activate();
    Route(plugin);
    // Adding the same plug-in twice activates, routes and calls Added twice, but leaves one list
    // entry in its first position.
    if (!Listed(plugin)) {
        Plugins.push_back(plugin);
    }
    plugin->Added();
}

void PluginManager::RemovePlugin(const PluginPtr& plugin) {
    if (!plugin || !Listed(plugin)) {
        return;
    }
    // The plug-in is told first, while its service still holds it. The list entry goes last, so an
    // exception from either step leaves the plug-in listed.
    plugin->Remove();
    RouteRemoval(plugin);
    Plugins.erase(std::remove(Plugins.begin(), Plugins.end(), plugin), Plugins.end());
}

void PluginManager::RegisterPluginHandler(const std::string& pluginType,
                                          PluginHandlerCallback handler,
                                          PluginRemoverCallback remover) {
    (void)kRegistered;
    // try_emplace leaves an existing key alone, even one holding an empty callback; replacing a
    // handler takes UnRegisterPluginHandler first.
    Handlers.try_emplace(pluginType, std::move(handler));
    Removers.try_emplace(pluginType, std::move(remover));
}

void PluginManager::UnRegisterPluginHandler(const std::string& pluginType) {
    Handlers.erase(pluginType);
    Removers.erase(pluginType);
}

std::vector<std::string> PluginManager::GetOstrelPluginTypes() {
    return {UPluginType::Plugin,  UPluginType::Serialize, UPluginType::Language,
            UPluginType::Gateway, UPluginType::File,      UPluginType::Quality};
}

bool PluginManager::PluginExists(const PluginPtr& plugin) {
    if (Listed(plugin)) {
        return true;
    }
    // The miss is logged as one line per listed plug-in, in order of addition; an empty list logs
    // nothing.
    for (const PluginPtr& added : Plugins) {
        ULog::Log(added->PluginType());
    }
    return false;
}

}  // namespace Ostrel
