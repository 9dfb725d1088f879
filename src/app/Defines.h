#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The game-design defines as the parts below the data tables read them (the pools' sizes, the
// socket's timings). The defines table installs its reader here; its errors are its own (a
// missing define, a define of another type).
class Defines {
public:
    using IntReader = std::function<int32_t(const std::string& key)>;

    static void Install(IntReader readInt);

    // The integer define of that key. Raises std::logic_error when no table is installed.
    static int32_t GetInt(const std::string& key);
};
