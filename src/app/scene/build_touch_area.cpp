#include "app/scene/builders.h"
#include "engine/scene/node.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "game/touch_controls.h"
#include "ui/common/build_context.h"
#include "ui/common/ui_kit.h"

namespace facet::scene {

void BuildTouchArea(BuildContext& ctx) {
    // The first child of the canvas: everything drawn later lies on top and takes its taps.
    engine::Image* area = ui::Blocker(ctx.touchLayer, "DrawingArea", false);
    area->node()->AddComponent<engine::EventTrigger>();
    area->node()->AddComponent<TouchControls>();
}

}  // namespace facet::scene
