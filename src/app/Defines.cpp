#include "app/Defines.h"

#include <stdexcept>
#include <utility>

namespace {

// Wiring of the code, kept across resets of the statics.
Defines::IntReader& TheReader() {
    static Defines::IntReader reader;
    return reader;
}

}  // namespace

void Defines::Install(IntReader readInt) {
    TheReader() = std::move(readInt);
}

int32_t Defines::GetInt(const std::string& key) {
    const IntReader& reader = TheReader();
    if (!reader) {
        throw std::logic_error("Defines: no defines table to read " + key + " from");
    }
    return reader(key);
}
