#pragma once

#include <functional>
#include <string>
#include <vector>

namespace core {

// Every process-wide instance or static table registers how to put itself back to its start-up
// state, so that tests run alike whatever ran before them.
class Statics {
public:
    // A repeated name replaces the earlier reset (keeping its place).
    static void Register(std::string name, std::function<void()> reset);
    static bool Unregister(const std::string& name);
    // Runs every reset, most recently registered first (later statics may lean on earlier
    // ones). Resets registered while it runs are not run this time. If resets throw, all the
    // others still run and the first exception is rethrown at the end.
    static void ResetAll();
    static std::vector<std::string> Names();  // in registration order
};

}  // namespace core
