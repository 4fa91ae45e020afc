/*
 * Puts three components on a single node, two for messages with the host and a LoadScene set to
 * "Main", and stores none of them in the context.
 */
#include "app/scene/builders.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "host/load_scene.h"
#include "host/recive_android_msg_util.h"
#include "host/send_msg_android_util.h"
#include "ui/common/build_context.h"

namespace facet::scene {

void BuildHostBridge(BuildContext& ctx) {
    engine::Node* bridge = ctx.world->CreateNode("AndroidBridge");
    bridge->AddComponent<SendMsgAndroidUtil>();
    bridge->AddComponent<ReciveAndroidMsgUtil>();
    bridge->AddComponent<LoadScene>()->sceneName = "Main";
}

}  // namespace facet::scene
