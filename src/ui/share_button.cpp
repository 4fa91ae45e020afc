/*
 * Turns a click into a shared picture: OnPointerClick starts a routine that waits for the frame to
 * end, has the sell screen save the image, pauses, then hands over the file. The steps form one
 * coroutine, so the game keeps running during the waits.
 */
#include "ui/share_button.h"

#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "engine/device/share.h"
#include "game/game_controller.h"
#include "selling/sell_picture.h"
#include "ui/hud.h"

namespace facet {

std::filesystem::path ShareButton::SharePath() {
    return engine::Folders::Cache() / kFileName;
}

void ShareButton::OnPointerClick() {
    StartRoutine(MakeImageAndShare());
}

engine::Routine ShareButton::MakeImageAndShare() {
    // The picture is composed from what this frame rendered.
    co_await engine::EndOfFrame{};
    const std::filesystem::path path = SharePath();
    // The folder must be there before SaveSharePicture writes into it.
    engine::Folders::Ensure(path.parent_path());
    engine::Log::Info("share: make screen " + path.string());
    HUD* hud = HUD::Instance();
    GameController* game = GameController::Instance();
    if (hud != nullptr && hud->sellPicture != nullptr && game != nullptr)
        hud->sellPicture->SaveSharePicture(game->picture, path.string(), 0.0f, 1.0f);
    engine::Log::Info("share: screen made");
    co_await engine::WaitSeconds{kShareDelaySeconds};
    engine::Log::Info("share: share");
    engine::Share::ShareFile(path);
}

}  // namespace facet
