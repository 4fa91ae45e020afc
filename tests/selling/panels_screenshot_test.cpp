// The sell screen and the offline-earnings popup drawn by the real renderer offscreen. The
// pictures are checked for content; with FACET_SCREENSHOT_DIR set they are also written there
// (the repository keeps copies under docs/screenshots/).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/anim/animator.h"
#include "engine/device/folders.h"
#include "engine/device/share.h"
#include "engine/l10n/localized_label.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "progress/record_saver.h"
#include "progress/user_progress.h"
#include "selling/away_popup.h"
#include "selling/popup_nodes.h"
#include "selling/reward_popup.h"
#include "selling/sell_picture.h"
#include "support/full_disk.h"
#include "support/game_harness.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/chapters/thumbnail.h"
#include "ui/common/ui_sprites.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/hud/upgrades_panel.h"
#include "ui/overlays/share_button.h"
#include "ui/overlays/system_message.h"
#include "ui/popups/game_completed_card.h"
#include "ui/popups/play_clock.h"
#include "ui/popups/popup_nodes.h"
#include "ui/popups/start_page.h"

namespace facet::test {
namespace {

// The documentation pictures are taken at 540 x 960 in English; FACET_SCREENSHOT_SIZE=WxH and
// FACET_SCREENSHOT_LANG=zh take them in another window or language to look at.
struct ShotSetup {
    int width = 540;
    int height = 960;
    std::string lang = "en";
};

ShotSetup ReadShotSetup() {
    ShotSetup setup;
    if (const char* size = std::getenv("FACET_SCREENSHOT_SIZE")) {
        int w = 0;
        int h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            setup.width = w;
            setup.height = h;
        }
    }
    if (const char* lang = std::getenv("FACET_SCREENSHOT_LANG"))
        setup.lang = lang;
    return setup;
}

const ShotSetup kShot = ReadShotSetup();
const int kWidth = kShot.width;
const int kHeight = kShot.height;

class PanelsScreenshot : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        platform_ = engine::CreateOffscreenPlatform(kWidth, kHeight, error);
        if (!platform_)
            GTEST_SKIP() << "no offscreen GL here: " << error;
    }
    void TearDown() override {
        game_.reset();
        platform_.reset();
    }

    // Reads the last frame back, checks that it shows more than a few colours and, when asked
    // for, writes it.
    void Capture(const std::string& name) {
        engine::Texture shot(kWidth, kHeight);
        ASSERT_TRUE(engine::Graphics::backend().ReadPixels(nullptr, shot, 0, 0));
        std::set<uint32_t> colours;
        for (const engine::Color32& c : shot.pixels())
            colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
        EXPECT_GT(colours.size(), 50u) << name << " looks blank";
        if (const char* dir = std::getenv("FACET_SCREENSHOT_DIR")) {
            const engine::PngResult r =
                engine::WritePngFile(std::filesystem::path(dir) / (name + ".png"), shot);
            EXPECT_TRUE(r.ok) << r.error;
        }
    }

    GameHarness& Game() {
        GameHarness::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.lang = kShot.lang;
        game_ = std::make_unique<GameHarness>(options);
        return *game_;
    }

    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<GameHarness> game_;
};

TEST_F(PanelsScreenshot, SellScreenWithThePigmentStrip) {
    GameHarness& game = Game();
    game.Progress().Money = 2480;
    game.Boot();
    game.Frames(2);
    Decorators& d = Decorators::Instance();
    d.Pigments[0]->ForceUnlock();
    d.Pigments[1]->AddPiece();
    d.Pigments[1]->AddPiece();
    UserProgress::Instance().UsePigmentTutorialShown(true);
    game.Seconds(2.0f);
    game.picture()->debugOnlyFinish();
    SellPicture* sell = game.hud()->sellPicture;
    game.FramesUntil([sell] { return sell->node()->activeSelf(); }, 30);
    game.FramesUntil([sell] { return sell->AllowTouchRotation; }, 600);
    sell->ApplyPigment(d.Pigments[0].get());
    game.Seconds(0.8f);
    Capture("sell");
}

TEST_F(PanelsScreenshot, EveryPigmentOnTheSellScreen) {
    if (!std::getenv("FACET_SCREENSHOT_DIR"))
        GTEST_SKIP() << "only a picture for the documentation";
    GameHarness& game = Game();
    game.Boot();
    game.Frames(2);
    Decorators& d = Decorators::Instance();
    for (auto& pigment : d.Pigments)
        pigment->ForceUnlock();
    UserProgress::Instance().UsePigmentTutorialShown(true);
    game.picture()->debugOnlyFinish();
    SellPicture* sell = game.hud()->sellPicture;
    game.FramesUntil([sell] { return sell->AllowTouchRotation; }, 600);
    // The first pigment applied only starts once the picture's completion fade has run out.
    sell->ApplyPigment(d.Pigments.back().get());
    game.Seconds(2.0f);
    for (size_t i = 0; i < d.Pigments.size(); ++i) {
        sell->ApplyPigment(d.Pigments[i].get());
        game.Seconds(2.0f);
        Capture("pigment_" + std::to_string(i));
    }
}

// The icon the chapters screen shows for a sold picture is what the icon camera drew, read
// back through a real PNG decoder; it replaces an earlier icon whole.
TEST_F(PanelsScreenshot, ASaleWritesTheDrawnIconOfThePicture) {
    GameHarness& game = Game();
    game.Boot();
    game.Frames(2);
    const PictureDef* sold = game.picture()->PicDef;
    std::ofstream(sold->IconPath) << "an old icon";
    game.picture()->debugOnlyFinish();
    SellPicture* sell = game.hud()->sellPicture;
    // The sell interface has slid in (its animator back at full speed) before the sale.
    game.FramesUntil([sell] { return sell->node()->activeSelf(); }, 30);
    game.FramesUntil([sell] { return sell->animator->speed() == 1.0f; }, 600);
    sell->OnSellPicture();
    game.FramesUntil([sold] { return sold->IsSold; }, 60);
    game.Seconds(1.0f);  // the picture turns to the front, then its icon is taken
    engine::Texture icon;
    const engine::PngResult read = engine::ReadPngFile(sold->IconPath, icon);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(icon.width(), thumbnail::kStoredPixels);  // the size a chapters cell shows it at
    EXPECT_EQ(icon.height(), thumbnail::kStoredPixels);
    std::set<uint32_t> colours;
    size_t opaque = 0;
    for (const engine::Color32& c : icon.pixels()) {
        colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
        opaque += c.a > 0 ? 1 : 0;
    }
    EXPECT_GT(colours.size(), 10u) << "the icon looks blank";
    EXPECT_GT(opaque, icon.pixels().size() / 20) << "the picture covers a part of the icon";
    EXPECT_FALSE(std::filesystem::exists(sold->IconPath + ".tmp"));
}

TEST_F(PanelsScreenshot, OfflineEarningsPopup) {
    GameHarness& game = Game();
    game.Progress().LastClosedTime = game.Clock();
    game.Progress().PenLevel = 3;
    game.Progress().RewardLevel = 4;
    game.AdvanceClock(3.0 * 3600.0);
    game.Boot();
    game.Seconds(1.0f);
    ASSERT_TRUE(game.hud()->awayPopup->node()->activeSelf());
    Capture("offline");
}

TEST_F(PanelsScreenshot, PigmentRewardWithConfetti) {
    GameHarness& game = Game();
    game.Boot();
    game.Frames(2);
    PigmentDecorator& pigment = *Decorators::Instance().Pigments[0];
    pigment.ForceUnlock();
    game.hud()->rewardPopup->ShowPigmentReward(&pigment, false, {});
    game.Seconds(1.6f);
    Capture("reward");
}

// The end of the game: the card over the chapters screen, which says every level opens again.
TEST_F(PanelsScreenshot, TheEndOfTheGameCard) {
    GameHarness& game = Game();
    for (auto& picture : Chapters::Instance().AllPictures)
        picture->Sold();
    game.Progress().TotalSoldModelsCount(309);
    game.Progress().setIntForKey(PlayClock::kKey, 14 * 3600 + 23 * 60);
    game.Boot();
    game.Frames(2);
    game.hud()->chaptersScene->ShowCompleteChapterAnimation(
        *Chapters::Instance().AllPictures.back());
    game.Seconds(1.2f);
    ASSERT_TRUE(game.hud()->gameCompleted->IsShown());
    Capture("end_of_game");
}

// An upgrade bought on a full disk: the player is told that progress is not being saved.
TEST_F(PanelsScreenshot, APurchaseThatCannotBeSaved) {
    GameHarness& game = Game();
    for (int i = 0; i < 4; ++i)  // past the first pictures, where upgrades are still closed
        Chapters::Instance().AllPictures[static_cast<size_t>(i)]->Sold();
    game.Progress().TotalSoldModelsCount(4);
    game.Progress().Money = 1e6;
    game.Boot();
    game.Frames(2);
    {
        FullDisk full;
        game.hud()->upgradesPanel->OnPenUpgrade();
        RecordSaver::Instance().Wait();
    }
    game.Seconds(0.5f);
    ASSERT_TRUE(game.hud()->systemMessage->IsNoteVisible());
    Capture("save_failed");
    game.hud()->systemMessage->Hide();
    EXPECT_TRUE(game.Progress().SaveToDisk());  // later games start from a save that worked
}

// A picture finished while the tools panel was open: the sell screen alone, the panel gone.
TEST_F(PanelsScreenshot, SellScreenAfterAPanelWasOpenAtCompletion) {
    GameHarness& game = Game();
    for (int i = 0; i < 3; ++i)
        Chapters::Instance().AllPictures[static_cast<size_t>(i)]->Sold();
    game.Progress().TapToSpeedUpTutorialShown(true);
    game.Progress().SwipeToRotateTutorialShown(true);
    game.Boot();
    game.Frames(2);
    game.Tap(popup_nodes::kStartPageTapAreaPath);
    game.Seconds(2.0f);
    ASSERT_TRUE(game.Tap(hud_nodes::kToolsButtonPath));
    game.Seconds(0.6f);
    game.picture()->debugOnlyFinish();
    SellPicture* sell = game.hud()->sellPicture;
    game.FramesUntil([sell] { return sell->node()->activeSelf(); }, 30);
    game.FramesUntil([sell] { return sell->AllowTouchRotation; }, 600);
    game.Seconds(1.0f);
    Capture("sell_after_panel");
}

// The first minutes: the upgrade hint of the second picture points at the pens' value with its
// line inside the screen, and on the first picture the strip says when upgrades open.
TEST_F(PanelsScreenshot, TheFirstMinutesHints) {
    for (int picture : {0, 1, 2}) {
        SCOPED_TRACE(picture);
        game_.reset();
        GameHarness& game = Game();
        for (int i = 0; i < picture; ++i)
            Chapters::Instance().AllPictures[static_cast<size_t>(i)]->Sold();
        game.Progress().TapToSpeedUpTutorialShown(true);
        game.Progress().SwipeToRotateTutorialShown(true);
        game.Progress().Money = 5000;
        game.Boot();
        game.Frames(2);
        game.Tap(popup_nodes::kStartPageTapAreaPath);
        game.Seconds(6.5f);
        Capture("first_minutes_" + std::to_string(picture + 1));
    }
}

// The pigment hint: the hand under the strip, its fingertip at the first pigment owned.
TEST_F(PanelsScreenshot, ThePigmentHintOnTheSellScreen) {
    GameHarness& game = Game();
    game.Boot();
    game.Frames(2);
    Decorators& d = Decorators::Instance();
    d.Pigments[2]->ForceUnlock();
    d.Pigments[0]->AddPiece();
    game.picture()->debugOnlyFinish();
    SellPicture* sell = game.hud()->sellPicture;
    game.FramesUntil([sell] { return sell->node()->activeSelf(); }, 30);
    game.FramesUntil([sell] { return sell->AllowTouchRotation; }, 600);
    game.Seconds(1.0f);
    ASSERT_TRUE(sell->TutorialHand->activeSelf());
    Capture("pigment_hint");
}

// A promotion on the Welcome-back card of a returning player: above the card, over nothing.
TEST_F(PanelsScreenshot, OfflineEarningsWithAPromotion) {
    GameHarness& game = Game();
    Chapters::Instance().AllPictures.front()->Sold();
    game.Progress().LastClosedTime = game.Clock();
    game.AdvanceClock(3.0 * 3600.0);
    game.Boot();
    game.Frames(2);
    game.Find(selling_popup_nodes::kAwayPromoteContentPath)->SetActive(true);
    game.Find(selling_popup_nodes::kAwayPromoteTextPath)
        ->GetComponent<engine::Text>()
        ->SetText("Another game");
    game.Seconds(1.0f);
    Capture("offline_promotion");
}

// The shared image is the picture as it stands at the moment of the tap, read back through the
// PNG decoder: while drawing (where the picture camera is otherwise off), on the sell screen and
// behind the start page. Between the strips at least 2 % of the pixels are the picture's,
// in more than a few colours, and the player is told where the file went.
TEST_F(PanelsScreenshot, TheSharedImageShowsThePictureWhereverTheButtonIsPressed) {
    enum class Moment { Drawing, SellScreen, StartPage };
    for (const Moment moment : {Moment::Drawing, Moment::SellScreen, Moment::StartPage}) {
        SCOPED_TRACE(static_cast<int>(moment));
        game_.reset();
        GameHarness& game = Game();
        if (moment == Moment::StartPage)  // the next start opens on it behind the start page
            Chapters::Instance().AllPictures.front()->Sold();
        game.Boot();
        game.Frames(2);
        if (moment == Moment::StartPage) {
            ASSERT_TRUE(game.hud()->startPage->node()->activeSelf());
            ASSERT_EQ(game.picture()->drawMode, PolyPicture::Mode::ViewMode);
        } else {
            game.Seconds(3.0f);  // a few strokes in
        }
        if (moment == Moment::SellScreen) {
            game.picture()->debugOnlyFinish();
            SellPicture* sell = game.hud()->sellPicture;
            game.FramesUntil([sell] { return sell->node()->activeSelf(); }, 30);
            game.FramesUntil([sell] { return sell->AllowTouchRotation; }, 600);
        }
        game.Seconds(1.0f);
        engine::Folders::OverrideCache(game.dataDir() / "cache");  // not the player's own
        std::filesystem::path shared;
        const auto previous =
            engine::Share::SetObserver([&](const std::filesystem::path& p) { shared = p; });
        auto* button = game.Find(hud_nodes::kShareButtonPath)->GetComponent<ShareButton>();
        button->OnPointerClick();
        game.Seconds(1.0f);
        engine::Share::SetObserver(previous);
        ASSERT_EQ(shared, ShareButton::SharePath());
        engine::Folders::OverrideCache(std::nullopt);

        engine::Texture image;
        const engine::PngResult read = engine::ReadPngFile(shared, image);
        ASSERT_TRUE(read.ok) << read.error;
        if (const char* dir = std::getenv("FACET_SCREENSHOT_DIR"))
            std::filesystem::copy_file(
                shared,
                std::filesystem::path(dir) /
                    ("share_" + std::to_string(static_cast<int>(moment)) + ".png"),
                std::filesystem::copy_options::overwrite_existing);
        const engine::TexturePtr bottom = LoadUiTexture("share_bottom");
        const engine::TexturePtr top = LoadUiTexture("share_top");
        const int band = image.height() - bottom->height() - top->height();
        ASSERT_GT(band, 0);
        const engine::Color32 background = image.GetPixel(0, bottom->height());
        std::set<uint32_t> colours;
        int picture = 0;
        for (int y = bottom->height(); y < bottom->height() + band; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const engine::Color32 c = image.GetPixel(x, y);
                EXPECT_EQ(c.a, 255) << "the picture is shared on a solid background";
                colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
                picture += c == background ? 0 : 1;
            }
        EXPECT_GT(colours.size(), 10u) << "the picture looks blank";
        EXPECT_GT(picture, band * image.width() / 50);
        SystemMessage* message = game.hud()->systemMessage;
        EXPECT_TRUE(message->IsNoteVisible());
        EXPECT_EQ(message->text->parameters().at("path"), shared.string());
    }
}

}  // namespace
}  // namespace facet::test
