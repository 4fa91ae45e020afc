/*
 * Turns the host option into a factory for the host object and, for "desktop", wires a DesktopHost
 * to the world's pause and frame hooks. The factory is handed to SendMsgAndroidUtil in either
 * case.
 */
#include "host/host_setup.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/scene/world.h"
#include "host/send_msg_android_util.h"

namespace facet {

HostObjectFactory MakeHostObjectFactory(std::string_view hostOption,
                                        std::shared_ptr<DesktopHost> desktop) {
    // "desktop" with a null host does not match here and ends in the factory that throws, with the
    // "unknown host application" message.
    if (hostOption == "desktop" && desktop) {
        return [desktop = std::move(desktop)](std::string_view) -> std::shared_ptr<HostObject> {
            return desktop;
        };
    }
    std::string reason = hostOption == "none"
                             ? std::string("the game runs without a host application (--host none)")
                             : "unknown host application '" + std::string(hostOption) + "'";
    return [reason = std::move(reason)](std::string_view) -> std::shared_ptr<HostObject> {
        throw std::runtime_error(reason);
    };
}

std::shared_ptr<DesktopHost> InstallHost(std::string_view hostOption, engine::World& world) {
    std::shared_ptr<DesktopHost> desktop;
    if (hostOption == "desktop") {
        desktop = std::make_shared<DesktopHost>();
        // The hook keeps a plain reference, so `world` must outlive the breaks of this host.
        desktop->SetPauseHook([&world](bool paused) { world.SetPaused(paused); });
        DesktopHost::DriveWith(world, desktop);
    }
    SendMsgAndroidUtil::SetHostObjectFactory(MakeHostObjectFactory(hostOption, desktop));
    return desktop;
}

}  // namespace facet
