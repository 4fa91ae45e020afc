/*
 * Draws one level cell from its picture's state and starts that picture on a tap.
 * InitWithPictureDef binds the picture, and UpdateVisualisation then chooses between number, lock
 * and thumbnail; enabling the cell again repeats both. The thumbnail's pixels come separately:
 * ChaptersScene passes its view rectangle to LoadIconIfWithin every frame, and iconState together
 * with iconPixels_ keeps repeated calls from reading the file again without need.
 */
#include "ui/chapters/chapter_level.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/anim/tween.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "ui/chapters/chapter_rules.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/chapters/thumbnail.h"
#include "ui/hud/hud.h"
#include "ui/popups/start_page.h"

namespace facet {

namespace {
const engine::Color kWaitingNumber{0.33f, 0.33f, 0.33f, 1.0f};
const engine::Color kWaitingFrame{0.5f, 0.5f, 0.5f, 1.0f};

// Every picture open, for trying pictures out: a development option the controller was given.
bool AllLevelsUnlocked() {
    const GameController* game = GameController::Instance();
    return game != nullptr && game->devOptions.unlockAllLevels;
}
}  // namespace

void ChapterLevel::OnEnable() {
    if (pictureDef != nullptr)
        InitWithPictureDef(*pictureDef);
}

void ChapterLevel::InitWithPictureDef(PictureDef& def) {
    if (frame == nullptr)
        frame = GetComponent<engine::Image>();
    // Must be set before UpdateVisualisation, which returns at once without a picture.
    pictureDef = &def;
    if (number != nullptr)
        number->SetText(std::to_string(def.IndexInGame + 1));
    UpdateVisualisation();
    // The name keeps the index from 0 while the label counts from 1: index 4 shows "5" and is
    // named "Level_4". ChapterLevels::SetScrollerPosToPicture searches for this name.
    node()->SetName(fmt::format("Level_{0}", def.IndexInGame));
}

bool ChapterLevel::ShowsThumbnail() const {
    return AllLevelsUnlocked() || (pictureDef != nullptr && pictureDef->IsSold);
}

void ChapterLevel::UpdateVisualisation() {
    if (pictureDef == nullptr)
        return;
    // Three looks result: a sold picture shows its icon without number or lock; an unsold one
    // whose predecessor is sold shows a white number; an unsold one behind another unsold one
    // shows a grey number, a grey frame and the lock. Unlocking all levels gives each cell the
    // sold look.
    const bool all = AllLevelsUnlocked();
    const bool sold = pictureDef->IsSold;
    const bool waiting = chapter_rules::IsWaiting(Chapters::Instance(), *pictureDef);
    if (number != nullptr)
        number->node()->SetActive(!all && !sold);
    if (icon != nullptr)
        icon->node()->SetActive(all || sold);
    if (locked != nullptr)
        locked->node()->SetActive(!all && waiting && !sold);
    const bool dim = waiting && !all;
    if (number != nullptr)
        number->SetColor(dim ? kWaitingNumber : engine::Color::White());
    if (frame != nullptr)
        frame->SetColor(dim ? kWaitingFrame : engine::Color::White());
    // Has to follow the colouring above, since it overrides the frame's colour with a fully
    // transparent one to leave the icon alone in the cell.
    if (all || sold) {
        if (frame != nullptr)
            frame->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
}

void ChapterLevel::LoadIconIfWithin(const engine::Rect& view) {
    if (!ShowsThumbnail() || icon == nullptr)
        return;
    int pixels = thumbnail::kStoredPixels;
    if (const auto* rect = icon->node()->GetComponent<engine::RectTransform>()) {
        const engine::Rect shown = rect->ToScreenSpace();
        // The comparisons are strict, so an icon that just touches the edge of the view still
        // counts as inside.
        if (shown.xMax() < view.xMin() || shown.xMin() > view.xMax() ||
            shown.yMax() < view.yMin() || shown.yMin() > view.yMax())
            return;
        // The longer side decides, rounded up so the texture is not smaller than the icon: 120.2
        // by 90 asks for 121 pixels.
        pixels = static_cast<int>(std::ceil(std::max(shown.width, shown.height)));
    }
    // An icon that has no size yet is left for a later call, without marking it as read.
    if (pixels < 1)
        return;
    LoadLevelIcon(pixels);
}

void ChapterLevel::LoadLevelIcon(int pixels) {
    // A missing or broken file is not tried again; a thumbnail read smaller than the file is
    // read again when the icon is shown larger.
    if (iconState == IconState::FromDisk && (iconPixels_ == 0 || pixels <= iconPixels_))
        return;
    // Set before loading, so a first read that fails leaves FromDisk with iconPixels_ at 0, and
    // the test above turns later calls away instead of trying the disk each frame.
    iconState = IconState::FromDisk;
    engine::TexturePtr texture = thumbnail::Load(pictureDef->IconPath, pixels);
    if (texture == nullptr)
        return;
    // A side equal to the request is taken as a sign of shrinking. A request for 200 that returns
    // 128 by 128 is the whole file, so 0 is stored and it is not read again.
    const bool wasShrunk = texture->width() == pixels || texture->height() == pixels;
    iconPixels_ = wasShrunk ? pixels : 0;
    icon->SetSprite(engine::Sprite::FromTexture(std::move(texture), {0.0f, 0.0f}, 100.0f));
}

void ChapterLevel::OnTap() {
    if (pictureDef == nullptr ||
        !chapter_rules::IsPlayable(Chapters::Instance(), *pictureDef, AllLevelsUnlocked()))
        return;
    GameController* game = GameController::Instance();
    if (game != nullptr) {
        const PictureDef* current = game->picture != nullptr ? game->picture->PicDef : nullptr;
        // The picture already on the easel is not loaded anew; the tap then just hides the screens
        // below and returns to it.
        if (current != pictureDef)
            game->LoadNewPicture(*pictureDef, PolyPicture::Mode::DrawMode, false);
    }
    if (HUD* hud = HUD::Instance()) {
        if (hud->chaptersScene != nullptr)
            hud->chaptersScene->Hide();
        if (hud->startPage != nullptr)
            hud->startPage->Hide();
    }
}

void ChapterLevel::ShowUnlockAnimation() {
    if (locked == nullptr)
        return;
    engine::Node* lockNode = locked->node();
    // The lock may already be hidden, and an earlier run leaves it enlarged and transparent, so
    // its starting look is restored in full.
    lockNode->SetActive(true);
    lockNode->SetLocalScale(engine::Vec3::One());
    locked->SetColor(engine::Color::White());
    engine::Tweener& tweens = engine::Tweener::Of(world());
    // The tweens run for three seconds and their callbacks reach the lock through this reference,
    // which yields null once the image is gone.
    engine::ComponentRef<engine::Image> lock(locked);
    tweens.Vector(
        engine::Vec3::One(), engine::Vec3{6.0f, 6.0f, 6.0f}, 3.0f,
        [lock](engine::Vec3 s) {
            if (engine::Image* l = lock.get())
                l->node()->SetLocalScale(s);
        },
        {}, this);
    tweens.Float(
        1.0f, 0.0f, 3.0f,
        [lock](float a) {
            if (engine::Image* l = lock.get()) {
                l->SetColor(engine::Color{1.0f, 1.0f, 1.0f, a});
                // The final step, with alpha 0, turns the node off.
                l->node()->SetActive(a > 0.0f);
            }
        },
        {}, this);
}

void ChapterLevel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(frame);
    map.Remap(number);
    map.Remap(locked);
    map.Remap(icon);
}

}  // namespace facet
