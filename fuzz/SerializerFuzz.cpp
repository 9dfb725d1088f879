// Decode hostile bytes: it must fail with DecodeError or give a value, never crash or hang.
// A value that decodes and encodes again must decode again. The scene-object codecs take part
// (as for object files), and the engine objects they build are freed after every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "engine/Runtime.h"
#include "framework/serializer_codecs/SceneSerializer.h"
#include "serializer/Serializer.h"
#include "serializer/ULog.h"

namespace {

struct Sample : core::Reflectable {
    int32_t id = 0;
    std::string name;
    float speed = 0;
    core::TablePtr extra;
    std::vector<int32_t> levels;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    core::Reflect::Register<Sample>("Fuzz.Sample")
        .Member("id", &Sample::id)
        .Member("name", &Sample::name)
        .Member("speed", &Sample::speed)
        .Member("extra", &Sample::extra)
        .Member("levels", &Sample::levels);
    // Build every diagnostic (the warning paths read the buffer too) but print none.
    core::Log::SetStderrEnabled(false);
    Ostrel::ULog::UseDebug = true;
    Ostrel::SceneSerializer::Register();
    return 0;
}

namespace {
struct FreeSceneObjects {
    ~FreeSceneObjects() { engine::Runtime::Reset(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreeSceneObjects freeAfterwards;
    Ostrel::Serializer serializer;
    serializer.AllowSceneKinds(true);
    core::Value value;
    try {
        value = serializer.Decode(Ostrel::ByteView(data, size));
    } catch (const Ostrel::DecodeError&) {
        return 0;
    }
    core::Bytes again;
    try {
        again = serializer.Encode(value);
    } catch (const Ostrel::EncodeError&) {
        return 0;  // e.g. deeper than the encoder goes
    }
    try {
        serializer.Decode(again);
    } catch (const Ostrel::DecodeError& e) {
        std::fprintf(stderr, "re-encoded value does not decode: %s\n", e.what());
        std::abort();
    }
    return 0;
}
