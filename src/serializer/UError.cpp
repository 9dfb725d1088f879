#include "serializer/UError.h"

#include <mutex>

#include "core/Reflect.h"
#include "serializer/BoneWeight.h"

namespace Ostrel {

void RegisterFrameworkClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        core::Reflect::Register<UError>("Ostrel.UError")
            .Member("code", &UError::code)
            .Member("message", &UError::message);
        core::Reflect::Register<BoneWeight>("Ostrel.BoneWeight");
    });
}

}  // namespace Ostrel
