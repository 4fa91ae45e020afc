/*
 * Checks the pens and pigments that Decorators builds from two configuration texts and the
 * chapters: their unlock levels, keys, stored state and the handing out of pigment pieces. Each
 * test builds its own Decorators through the fixture, while UserProgress holds what outlasts one,
 * such as unlock flags, piece counts and the current pen's position. The order of steps matters:
 * progress that the constructor reads must be set before Build, and a level meant only for later
 * calls must be set after it.
 */
#include "catalogue/decorators.h"

#include <gtest/gtest.h>

#include "catalogue/config_error.h"
#include "catalogue_fixture.h"

namespace facet::test {
namespace {

// The first line is the free line that the reader skips. The configured levels count from 0 and
// the unlock levels from 1, so 0, 3, 5 and 400 become 1, 4, 6 and 401 before chapter ends replace
// them.
constexpr const char* kPens =
    "pens for tests\n"
    "pens_icon,pens_levels,pens_upgrade\n"
    "basic,0,0%\n"
    "marker,3,10%\n"
    "brush,5,20\n"
    "roller,400,35%\n";

// Pigments needing 3, 3 and 5 pieces; pieces from level 5, every 3 qualifying sales.
constexpr const char* kPigments =
    "pigments for tests\n"
    "pigments_name,skin_piece,upgrade_minprice,upgrade_maxprice,diamond_consumed,interval_levels,"
    "first_display\n"
    "rainbow,3,10%,20%,100,3,5\n"
    "deep blue,3,15%,25%,150,0,0\n"
    "jade_green,5,20%,40%,300\n";

// The chapter sizes 10, 15 and 284 add up to last levels of 10, 25 and 309, which the pens after
// the first take as their unlock levels.
class DecoratorsTest : public CatalogueTest {
  protected:
    // Two chapters whose last pictures are levels 10 and 25, then the rest of the game.
    DecoratorsTest() : chapters_(ChaptersConfig({10, 15, 284})) {}

    // Makes a new set of decorators on each call. A second call within a test stands for a new
    // game, as only the record in UserProgress carries over.
    Decorators Build(const char* pens = kPens, const char* pigments = kPigments) {
        return Decorators(pens, pigments, chapters_);
    }
    const Chapters& chapters() const { return chapters_; }

  private:
    Chapters chapters_;
};

TEST_F(DecoratorsTest, PensUnlockAtTheEndsOfChapters) {
    // Pen i takes the last level of chapter i - 1: pen 1 gets 10 and pen 2 gets 10 + 299 = 309.
    // The first pen has no chapter before it, and the fourth finds no third chapter.
    const Chapters two(ChaptersConfig({10, 299}));
    const Decorators d(kPens, kPigments, two);
    ASSERT_EQ(d.Pens.size(), 4u);
    EXPECT_EQ(d.Pens[0]->UnlockLevel, 1);  // "pens_levels" 0, not replaced
    EXPECT_EQ(d.Pens[1]->UnlockLevel, 10);
    EXPECT_EQ(d.Pens[2]->UnlockLevel, 309);
    EXPECT_EQ(d.Pens[3]->UnlockLevel, 401);  // more pens than chapters: keeps its own
    EXPECT_EQ(d.Pens[2]->Power, 20.0f);
    EXPECT_EQ(d.Pens[3]->Power, 35.0f);
}

TEST_F(DecoratorsTest, PenKeysAndTexts) {
    // The translator must be set before Build, because the pens already hold their finished texts
    // when it returns. The brackets show which part of the text came from a translated key.
    CatalogueSeams::SetTranslator([](std::string_view key) {
        return key == "PEN_WORD" ? std::string(" pen") : "[" + std::string(key) + "]";
    });
    const Decorators d = Build();
    EXPECT_EQ(d.Pens[1]->TitleKey, "PEN_MARKER");
    EXPECT_EQ(d.Pens[1]->unlockKey, "pen_marker_unlocked");
    EXPECT_EQ(d.Pens[1]->UnlockLocalisedString, "[PEN_MARKER] pen");
}

TEST_F(DecoratorsTest, PensBehindThePlayerAreUnlockedAtOnce) {
    // Levels 10 and 25 end the first two chapters, but the flags are set from the configured
    // levels (1, 4, 6, 401) while the pens are made.
    SetLevel(5);
    // At level 5 the configured levels 1 and 4 are reached and 6 is not. The marker is therefore
    // unlocked although its final unlock level is 10.
    const Decorators d = Build();
    EXPECT_TRUE(d.Pens[0]->IsUnlocked());
    EXPECT_TRUE(d.Pens[1]->IsUnlocked());
    EXPECT_FALSE(d.Pens[2]->IsUnlocked());
    // The unlock is also written to the record, not just kept in the pen.
    EXPECT_TRUE(UserProgress::Instance().getBoolForKey("pen_marker_unlocked"));
}

TEST_F(DecoratorsTest, ThePenToUnlockIsTheOneOfTheCurrentLevel) {
    Decorators d = Build();
    // The level is set after Build on purpose. Built at level 10, the pens with configured levels
    // 4 and 6 would be unlocked at once and there would be nothing left to hand out.
    SetLevel(10);
    EXPECT_EQ(d.GetPenToUnlock(), d.Pens[1].get());
    d.Pens[1]->IsUnlocked(true);
    EXPECT_EQ(d.GetPenToUnlock(), nullptr);
    SetLevel(25);
    EXPECT_EQ(d.GetPenToUnlock(), d.Pens[2].get());
    // Level 11 lies between the chapter ends 10 and 25, so no pen belongs to it.
    SetLevel(11);
    EXPECT_EQ(d.GetPenToUnlock(), nullptr);
}

TEST_F(DecoratorsTest, NextPenAndPenIndex) {
    const Decorators d = Build();
    EXPECT_EQ(d.GetNextPen(d.Pens[0].get()), d.Pens[1].get());
    // The last pen is its own successor, so callers get a valid pen and must compare it with the
    // one they passed to notice the end.
    EXPECT_EQ(d.GetNextPen(d.Pens[3].get()), d.Pens[3].get());
    PenDecorator stranger("stranger", 1, 0);
    EXPECT_EQ(d.GetNextPen(&stranger), &stranger);
    EXPECT_EQ(d.GetPenIndex(d.Pens[2].get()), 2);
    // 0 is also the index of the first pen, so this result cannot tell whether a pen is in the
    // list.
    EXPECT_EQ(d.GetPenIndex(&stranger), 0);
}

TEST_F(DecoratorsTest, CurrentPenIsStoredByPosition) {
    Decorators d = Build();
    EXPECT_EQ(d.CurrentPen(), d.Pens[0].get());
    d.CurrentPen(d.Pens[2].get());
    EXPECT_EQ(UserProgress::Instance().getIntForKey("current_pen_index"), 2);
    PenDecorator stranger("stranger", 1, 0);
    // A pen outside the list must be ignored. Storing its GetPenIndex, which is 0, would silently
    // switch the player to the first pen.
    d.CurrentPen(&stranger);
    EXPECT_EQ(d.CurrentPen(), d.Pens[2].get());

    // The new list has pen objects of its own, so the choice can only be found again through the
    // stored position 2.
    Decorators again = Build();
    EXPECT_EQ(again.CurrentPen(), again.Pens[2].get());
}

TEST_F(DecoratorsTest, AStoredPenPastTheListFallsBackToTheFirst) {
    // With four pens the valid positions are 0 to 3, so 4 is the first one past the end. The bad
    // value is also replaced by 0 in the record.
    for (const int stored : {4, 99, -1}) {
        UserProgress::Instance().setIntForKey("current_pen_index", stored);
        Decorators d = Build();
        EXPECT_EQ(d.CurrentPen(), d.Pens[0].get()) << stored;
        EXPECT_EQ(UserProgress::Instance().getIntForKey("current_pen_index"), 0);
    }
}

TEST_F(DecoratorsTest, PigmentsAndTheirKeys) {
    // The count must be in the record before Build, which copies it into CurrentPieces. The store
    // key keeps the blank of the name, while the title key turns it into an underscore.
    UserProgress::Instance().setIntForKey("pigment_deep blue_pieces", 2);
    const Decorators d = Build();
    ASSERT_EQ(d.Pigments.size(), 3u);
    const PigmentDecorator& blue = *d.Pigments[1];
    EXPECT_EQ(blue.TitleKey, "PIGMENT_DEEP_BLUE");
    EXPECT_EQ(blue.storeKey, "pigment_deep blue_pieces");
    EXPECT_EQ(blue.CurrentPieces, 2);
    EXPECT_EQ(blue.PowerMin, 15.0f);
    EXPECT_EQ(blue.PowerMax, 25.0f);
    EXPECT_EQ(blue.DiamondPrice, 150);
    // The short last line keeps the interval and first level of the lines before.
    EXPECT_EQ(d.Pigments[2]->Pieces, 5);
    // The zeros on the "deep blue" line do not replace the 3 and 5 given by "rainbow"; otherwise
    // the short line after it would inherit zeros.
    EXPECT_EQ(d.PigmentPiecePerLevel, 3);
    EXPECT_EQ(d.FirstPigmentPieceLevel, 5);
    EXPECT_TRUE(d.NoPigment.IsUnlocked());
    EXPECT_EQ(d.NoPigment.Name, "no_pigment");
}

TEST_F(DecoratorsTest, PigmentLookupIgnoresCase) {
    const Decorators d = Build();
    EXPECT_EQ(d.getPigmentByName("RAINBOW"), d.Pigments[0].get());
    EXPECT_EQ(d.getPigmentByName("Deep Blue"), d.Pigments[1].get());
    // NoPigment is a member of its own outside the Pigments list, so the lookup does not find it.
    EXPECT_EQ(d.getPigmentByName("no_pigment"), nullptr);
}

TEST_F(DecoratorsTest, PiecesComeAtTheFirstLevelAndThenEveryFewSales) {
    Decorators d = Build();
    SetLevel(4);
    EXPECT_EQ(d.UnlockPigmentPieceIfNeeded(), nullptr);
    // A sale below the first level leaves the counter alone. The sale at level 5 gives a piece at
    // once and sets the counter to 3, so the third sale after it, at level 8, gives the next.
    EXPECT_EQ(UserProgress::Instance().PigmentPiecesCounter(), 0);
    SetLevel(5);
    EXPECT_NE(d.UnlockPigmentPieceIfNeeded(), nullptr);
    EXPECT_EQ(UserProgress::Instance().PigmentPiecesCounter(), 3);
    SetLevel(6);
    EXPECT_EQ(d.UnlockPigmentPieceIfNeeded(), nullptr);
    SetLevel(7);
    EXPECT_EQ(d.UnlockPigmentPieceIfNeeded(), nullptr);
    SetLevel(8);
    EXPECT_NE(d.UnlockPigmentPieceIfNeeded(), nullptr);
    EXPECT_TRUE(d.IsAtLeastOnePigmentPieceUnlocked());
    // Two pieces have been given and each pigment needs at least three, so none can be complete.
    EXPECT_FALSE(d.IsAtLeastOnePigmentUnlocked());
}

TEST_F(DecoratorsTest, PiecesGoToTheCheapestLeastAdvancedPigment) {
    auto& record = UserProgress::Instance();
    record.setIntForKey("pigment_rainbow_pieces", 2);
    record.setIntForKey("pigment_deep blue_pieces", 1);
    Decorators d = Build();
    SetLevel(5);
    // Runs one whole interval of three sales, so that the first sale of the next call is due to
    // give a piece again.
    const auto give = [&] {
        PigmentDecorator* p = d.UnlockPigmentPieceIfNeeded();
        // Two later sales without a piece between the ones that give.
        SetLevel(6);
        EXPECT_EQ(d.UnlockPigmentPieceIfNeeded(), nullptr);
        EXPECT_EQ(d.UnlockPigmentPieceIfNeeded(), nullptr);
        return p;
    };
    EXPECT_EQ(give(), d.Pigments[1].get());  // 3 pieces, only 1 owned
    EXPECT_EQ(give(), d.Pigments[0].get());  // tie at 2: the first in list order
    EXPECT_TRUE(d.Pigments[0]->IsUnlocked());
    EXPECT_EQ(give(), d.Pigments[1].get());
    EXPECT_TRUE(d.Pigments[1]->IsUnlocked());
    EXPECT_EQ(give(), d.Pigments[2].get());  // both 3-piece pigments done
    // Jade green has one of its five pieces here; forcing it fills the count to 5 in the record as
    // well.
    d.Pigments[2]->ForceUnlock();
    EXPECT_EQ(record.getIntForKey("pigment_jade_green_pieces"), 5);
    EXPECT_EQ(give(), nullptr);  // everything unlocked
    EXPECT_TRUE(d.IsAtLeastOnePigmentUnlocked());
}

TEST_F(DecoratorsTest, MalformedConfigurationsAreRefused) {
    const struct {
        const char* pens;
        const char* pigments;
        const char* message;
    } cases[] = {
        {"x\npens_icon,pens_levels,pens_upgrade\nbasic,zero,0%\n", kPigments,
         "Configs/pens.config, line 3, column \"pens_levels\": \"zero\" is not a whole number"},
        {"x\npens_icon,pens_levels,pens_upgrade\nbasic,0,ten%\n", kPigments,
         "Configs/pens.config, line 3, column \"pens_upgrade\": \"ten%\" is not a number"},
        {"x\npens_icon,pens_levels\nbasic,0\n", kPigments,
         "Configs/pens.config: the header has no column \"pens_upgrade\""},
        {"x\npens_icon,pens_levels,pens_upgrade\n", kPigments,
         "Configs/pens.config: the file lists no pen"},
        {kPens,
         "x\npigments_name,skin_piece,upgrade_minprice,upgrade_maxprice,diamond_consumed,"
         "interval_levels,first_display\nrainbow,3,10%,20%,100,0,5\n",
         "Configs/pigment.config, column \"interval_levels\": no line gives a number of levels "
         "above 0"},
        {kPens,
         "x\npigments_name,skin_piece,upgrade_minprice,upgrade_maxprice,diamond_consumed,"
         "interval_levels,first_display\nrainbow,3,10%,20%,100,-2,5\n",
         "Configs/pigment.config, column \"interval_levels\": no line gives a number of levels "
         "above 0"},
        {kPens,
         "x\npigments_name,skin_piece,upgrade_minprice,upgrade_maxprice,diamond_consumed,"
         "interval_levels,first_display\nrainbow,3,10%,20%,100,3,5,9\n",
         "Configs/pigment.config, line 3, column 8: the line has 8 fields but the header names "
         "only 7"},
    };
    for (const auto& c : cases) {
        try {
            // The constructor does all the reading and checking, so reaching the next line means
            // the bad text was accepted.
            Decorators d(c.pens, c.pigments, chapters());
            ADD_FAILURE() << "accepted: " << c.pens << c.pigments;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace facet::test
