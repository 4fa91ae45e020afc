#pragma once
// Chooses the host application for a run (`--host desktop` or `--host none`) and connects it.

#include <memory>
#include <string_view>

#include "host/desktop_host.h"
#include "host/host_object.h"

namespace facet {
namespace engine {
class World;
}

// "desktop": every request for the host object gets `desktop` (one host for the whole run, so
// a sender that makes it again finds the same breaks). "none", or any other name: making the
// host object fails, as on a phone without the host application.
HostObjectFactory MakeHostObjectFactory(std::string_view hostOption,
                                        std::shared_ptr<DesktopHost> desktop);

// What the app calls at start: for "desktop" a desktop host that pauses `world` (its components'
// OnApplicationPause) during a break and counts down with its frames, installed as the bridge's
// host; for "none" only the failing factory. Returns the desktop host (null for "none") so that
// the interface can give it its overlay.
std::shared_ptr<DesktopHost> InstallHost(std::string_view hostOption, engine::World& world);

}  // namespace facet
