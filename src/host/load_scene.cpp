/*
 * Passes the scene's name to the current SendMsgAndroidUtil when the component starts, or logs an
 * error if there is none.
 */
#include "host/load_scene.h"

#include "engine/core/log.h"
#include "host/send_msg_android_util.h"

namespace facet {

void LoadScene::Start() {
    if (SendMsgAndroidUtil* sender = SendMsgAndroidUtil::Instance()) {
        sender->LoadScene(sceneName);
        return;
    }
    engine::Log::Error("LoadScene '{}': the scene has no SendMsgAndroidUtil; the host is not told",
                       sceneName);
}

}  // namespace facet
