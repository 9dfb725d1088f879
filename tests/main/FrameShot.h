#pragma once

// The frame as the client's window shows it (the client's rasteriser), written as a PNG at a
// path and read back for a test to look at.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "main/ClientWindow.h"

namespace shippedtest {

// Null when the PNG could not be written.
inline std::shared_ptr<engine::Texture2D> FrameShot(const std::string& path,
                                                    const std::string& name) {
    if (!ClientWindow::WriteScreenshot(path, ClientWindow::MakeRasterizer())) {
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return engine::Texture2D::Decode(bytes, name);
}

}  // namespace shippedtest
