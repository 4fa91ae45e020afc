/*
 * Shows how far the player is in the chapter. The two event methods set the level numbers and the
 * progress to aim for at once, while Update glides the bar's fill towards shownIndexInChapter
 * divided by the number of pictures and keeps the marker at the fill's end. MeasureBar has to run
 * before the marker can be placed, so whichever of Start and OnStartDrawNewPicture comes first
 * does it. Update leaves the bar as it is while there is no current picture or its chapter is
 * empty.
 */
#include "ui/hud/top_panel.h"

#include <string>

#include "catalogue/chapter.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"

namespace facet {

namespace {

const PolyPicture* CurrentPicture() {
    const GameController* controller = GameController::Instance();
    return controller ? controller->picture : nullptr;
}

void SetNumber(engine::Text* text, int value) {
    if (text)
        text->SetText(std::to_string(value));
}

void PlayGift(engine::Animator* gift, const char* state) {
    if (gift)
        gift->Play(state);
}

}  // namespace

// Takes the anchored x as the bar's centre: x 0 with a width of 400 gives ends at -200 and 200.
// The flag is set before the RectTransform is looked up, so a bar without one is not tried again.
void TopPanel::MeasureBar() {
    if (measured_ || !chapterProgressBar)
        return;
    measured_ = true;
    auto* bar = chapterProgressBar->GetComponent<engine::RectTransform>();
    if (!bar)
        return;
    const float a = bar->anchoredPosition().x;
    const float w = bar->rect().width;
    progressMinX = a - 0.5f * w;
    progressMaxX = a + 0.5f * w;
    if (chapterProgress) {
        engine::Vec2 p = chapterProgress->anchoredPosition();
        p.x = progressMinX;
        chapterProgress->SetAnchoredPosition(p);
    }
}

void TopPanel::Start() {
    MeasureBar();
}

void TopPanel::OnStartDrawNewPicture() {
    // The game controller may load the first picture before this bar has started.
    MeasureBar();
    PlayGift(giftBox, "gift_idle");
    const PolyPicture* picture = CurrentPicture();
    if (!picture || !picture->PicDef)
        return;
    const PictureDef& p = *picture->PicDef;
    shownIndexInChapter = p.IndexInChapter;
    shownIndexInGame = p.IndexInGame;
    // Indices count from 0 and the labels from 1, so IndexInGame 4 is shown as 5.
    SetNumber(chapterProgressText, p.IndexInGame + 1);
    if (!p.Chapter)
        return;
    if (const PictureDef* first = p.Chapter->FirstPicture())
        SetNumber(chapterStart, first->IndexInGame + 1);
    const PictureDef* last = p.Chapter->LastPicture();
    if (last)
        SetNumber(chapterTarget, last->IndexInGame + 1);
    // In a chapter of 10 the last picture has index 9, which alone would fill the bar to 0.9; the
    // added one makes it 10/10.
    if (picture->drawMode == PolyPicture::Mode::ViewMode && last == &p)
        shownIndexInChapter += 1;  // a finished chapter shows a full bar
}

void TopPanel::OnSellNewPicture() {
    shownIndexInChapter += 1;
    shownIndexInGame += 1;
    const PolyPicture* picture = CurrentPicture();
    // After the chapter's last picture the bar still advances to full, but the level number is
    // taken back: selling level 10 leaves 10 on the label, not 11, which belongs to the next
    // chapter.
    if (picture && picture->PicDef && picture->drawMode == PolyPicture::Mode::DrawMode &&
        picture->PicDef->Chapter && picture->PicDef->Chapter->LastPicture() == picture->PicDef) {
        shownIndexInGame -= 1;
        PlayGift(giftBox, "gift_on");
    }
    SetNumber(chapterProgressText, shownIndexInGame + 1);
}

void TopPanel::Update() {
    const PolyPicture* picture = CurrentPicture();
    if (!picture || !picture->PicDef || !picture->PicDef->Chapter || !chapterProgressBar)
        return;
    const size_t n = picture->PicDef->Chapter->Pictures.size();
    if (n == 0)
        return;
    float f = chapterProgressBar->fillAmount();
    // From 0.5 towards 0.6 the fill goes to 0.51, then 0.519, and so on. The step is per frame,
    // not per second, so the glide is faster at a higher frame rate.
    f += (static_cast<float>(shownIndexInChapter) / static_cast<float>(n) - f) * kGlide;
    chapterProgressBar->SetFillAmount(f);
    if (chapterProgress) {
        engine::Vec2 p = chapterProgress->anchoredPosition();
        // With ends at -200 and 200, a fill of 0.25 puts the marker at -100.
        p.x = progressMinX + chapterProgressBar->fillAmount() * (progressMaxX - progressMinX);
        chapterProgress->SetAnchoredPosition(p);
    }
}

}  // namespace facet
