#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "serializer/OstrelPlugins.h"

namespace Ostrel {

// The process-wide plug-in registry: activates each plug-in and routes it by its type name to
// the service that takes that kind, or to a handler registered at run time. Main thread only.
class PluginManager {
public:
    using PluginHandlerCallback = core::Callback<const PluginPtr&>;
    using PluginRemoverCallback = core::Callback<const PluginPtr&>;

    static std::map<std::string, PluginHandlerCallback> Handlers;
    static std::map<std::string, PluginRemoverCallback> Removers;
    static std::vector<PluginPtr> Plugins;  // in order of first addition

    // Activate, route (a failure here ends the call: the plug-in stays unlisted and its Added
    // is not called), list once, then Added.
    static void AddPlugin(const PluginPtr& plugin);
    // Ignored for a plug-in never added; otherwise Remove, route, and take it off the list.
    static void RemovePlugin(const PluginPtr& plugin);
    // The first registration of a type wins; later ones are ignored.
    static void RegisterPluginHandler(const std::string& pluginType, PluginHandlerCallback handler,
                                      PluginRemoverCallback remover);
    static void UnRegisterPluginHandler(const std::string& pluginType);
    static std::vector<std::string> GetOstrelPluginTypes();
    // False for a plug-in never added, after logging the type of every added plug-in.
    static bool PluginExists(const PluginPtr& plugin);
};

}  // namespace Ostrel
