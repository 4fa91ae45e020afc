#pragma once
// The game in the browser: everything the desktop's run keeps on its stack lives here, on the
// heap, because the browser calls each frame back long after the start has returned. Frames are
// the browser's animation frames; hiding the page is the pause (the game saves and records its
// close time) and showing it the resume (offline earnings). The data folder is flushed to
// IndexedDB after every save.

#include <memory>
#include <optional>

#include "app/app_options.h"
#include "app/web/web_storage.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "host/desktop_host.h"

namespace facet::app {

class WebGame {
  public:
    // Null (the reason printed) when the page cannot run the game.
    static std::unique_ptr<WebGame> Start(const AppOptions& options);
    // One animation frame.
    void Frame();

  private:
    WebGame() = default;
    void OnVisibility(bool hidden);

    AppOptions options_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::World> world_;
    std::shared_ptr<DesktopHost> host_;
    std::unique_ptr<engine::AppLoop> loop_;
    std::optional<WebStorage> storage_;
    bool leaving_ = false;  // for an imported save: the page reloads without saving over it
};

}  // namespace facet::app
