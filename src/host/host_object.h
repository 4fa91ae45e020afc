#pragma once
// The host application's object as the game sees it: one method taking one string. On a phone it
// is the Java helper of the application; on the desktop it is DesktopHost. The game sends usage
// events ("StartGame", "OpenShopPanel", ...) and rewarded-video requests ("Reward" + type) through
// it; rewards come back later through ReciveAndroidMsgUtil.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace facet {

class HostObject {
  public:
    virtual ~HostObject() = default;
    virtual void invoke(const std::string& message) = 0;
};

// Makes the host object of the given class. Creating it may fail: the factory throws (or returns
// null), and the bridge then runs without a host.
using HostObjectFactory = std::function<std::shared_ptr<HostObject>(std::string_view className)>;

}  // namespace facet
