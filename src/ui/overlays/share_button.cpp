#include "ui/overlays/share_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "engine/device/share.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "ui/common/text_keys.h"
#include "ui/hud/hud.h"
#include "ui/overlays/system_message.h"

namespace facet {

std::filesystem::path ShareButton::SharePath() {
    return engine::Folders::Cache() / kFileName;
}

void ShareButton::OnPointerClick() {
    StartRoutine(MakeImageAndShare());
}

engine::Routine ShareButton::MakeImageAndShare() {
    HUD* hud = HUD::Instance();
    // The picture camera runs only for the frames whose picture is kept (a sale's icon, a
    // shared image): it is switched on for this one frame, so the image is the picture as it
    // stands and not whatever the camera's target held last.
    engine::Camera* camera = hud != nullptr ? hud->PicturesIconCamera : nullptr;
    const bool switchedOn = camera != nullptr && !camera->node()->activeSelf();
    if (switchedOn)
        camera->node()->SetActive(true);
    // The picture is composed from what this frame rendered.
    co_await engine::EndOfFrame{};
    const std::filesystem::path path = SharePath();
    engine::Folders::Ensure(path.parent_path());
    engine::Log::Info("share: make screen " + path.string());
    GameController* game = GameController::Instance();
    bool written = false;
    if (hud != nullptr && game != nullptr)
        written =
            SceneServices::Current().SellPictureSaveSharePicture(game->picture, path.string());
    engine::Log::Info("share: screen made");
    if (switchedOn)
        camera->node()->SetActive(false);
    co_await engine::WaitSeconds{kShareDelaySeconds};
    engine::Log::Info("share: share");
    engine::Share::ShareFile(path);
    // Without a share sheet nothing else would tell the player where the picture went.
    if (written && hud->systemMessage != nullptr && !engine::Share::ShowsWhereItWent())
        hud->systemMessage->ShowNote(std::string(ui::text_keys::kSharedPicture),
                                     {{"path", path.string()}}, kNoteSeconds);
}

}  // namespace facet
