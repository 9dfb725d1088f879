#include "main/ClientWindow.h"

#include <cstdio>
#include <memory>

#include "core/SafeText.h"
#include "engine/window/TtfTextDrawer.h"
#include "engine/window/WindowPresenter.h"
#include "platform/Prefs.h"

namespace ClientWindow {

engine::SoftwareRasterizer MakeRasterizer() {
    engine::SoftwareRasterizer rasterizer;
    if (auto drawer = engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath()))
        rasterizer.SetTextHook(engine::TtfTextDrawer::HookOf(std::move(drawer)));
    return rasterizer;
}

engine::WindowPresenter* Open(const engine::SoftwareRasterizer& rasterizer) {
    engine::WindowSettings settings;
    settings.width = platform::Prefs::GetInt(kWidthKey, settings.width);
    settings.height = platform::Prefs::GetInt(kHeightKey, settings.height);
    settings.fullScreen = platform::Prefs::GetInt(kFullScreenKey, 0) != 0;
    std::unique_ptr<engine::WindowPresenter> window =
        engine::WindowPresenter::Open(settings, rasterizer);
    if (!window)
        return nullptr;
    window->onSettingsChanged = [](const engine::WindowSettings& s) {
        platform::Prefs::SetInt(kWidthKey, s.width);
        platform::Prefs::SetInt(kHeightKey, s.height);
        platform::Prefs::SetInt(kFullScreenKey, s.fullScreen ? 1 : 0);
    };
    engine::WindowPresenter* shown = window.get();
    engine::Presenters::Set(std::move(window));
    return shown;
}

bool WriteScreenshot(const std::string& path, const engine::SoftwareRasterizer& rasterizer) {
    if (engine::SaveFrameScreenshot(path, rasterizer)) {
        std::printf("arena: screenshot %s\n", core::TerminalSafe(path).c_str());
        return true;
    }
    std::fprintf(stderr, "arena: could not write the screenshot %s\n",
                 core::TerminalSafe(path).c_str());
    return false;
}

}  // namespace ClientWindow
