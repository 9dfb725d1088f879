#include "serializer/ULog.h"

#include "core/Log.h"
#include "core/Statics.h"

namespace Ostrel {

namespace {
const bool kRegistered = [] {
    core::Statics::Register("Ostrel::ULog", [] { ULog::UseDebug = false; });
    return true;
}();
}  // namespace

void ULog::Log(std::string_view message, ULogType /*type*/) {
    (void)kRegistered;
    if (UseDebug) {
        core::Log::Info("Ostrel", message);
    }
}

}  // namespace Ostrel
