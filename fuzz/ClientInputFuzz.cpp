// libFuzzer target for the client's readers of what its server hands it besides the socket
// messages: the first byte picks the reader, the rest is the input as it comes.
//   0: the texts page (TextManager::ParseTextFile, XML);
//   1: a picture (engine::imagecodec::Decode, PNG or JPEG, within the picture cache's caps);
//   2: the start-up download's reply (DataLoader::OnDataReceived), the Serializer's bytes as the
//      gateway answers them, handed to every section reader.
// Each must refuse what it cannot read; none may crash or let an exception out.

#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "net/DataLoader.h"
#include "serializer/Serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        core::Log::SetMinimumLevel(core::LogLevel::Error);
        return true;
    }();
    (void)ready;
    if (size < 1) {
        return 0;
    }
    const std::span<const uint8_t> input(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            (void)TextManager::ParseTextFile(
                std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
            break;
        case 1:
            try {
                (void)engine::imagecodec::Decode(input, 1024, 1 << 20, 1 << 20);
            } catch (const engine::TextureError&) {
                // Refused: the cache keeps the picture it had.
            }
            break;
        default: {
            core::Value reply;
            try {
                Ostrel::Serializer serializer;
                reply = serializer.Decode(input);
            } catch (const std::exception&) {
                return 0;
            }
            DataLoader loader;
            loader.OnDataReceived(reply);
            break;
        }
    }
    return 0;
}
