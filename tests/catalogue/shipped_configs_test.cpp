#include <gtest/gtest.h>

#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "catalogue_fixture.h"
#include "engine/resources/resources.h"

namespace facet::test {
namespace {

// The configurations the game ships, read the way the game reads them.
class ShippedConfigs : public CatalogueTest {
  protected:
    ShippedConfigs() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
    }
    ~ShippedConfigs() override { engine::Resources::SetRoot(previousRoot_); }

  private:
    std::filesystem::path previousRoot_;
};

TEST_F(ShippedConfigs, ChaptersCoverEveryPictureWithGrowingTimes) {
    const Chapters& c = Chapters::Instance();
    ASSERT_GE(c.AllChapters.size(), 12u);
    std::size_t total = 0;
    int previousTime = 0;
    for (const auto& chapter : c.AllChapters) {
        total += chapter->Pictures.size();
        const int time = chapter->FirstPicture()->MaxDrawingTime;
        EXPECT_GE(time, previousTime) << chapter->TitleKey;
        previousTime = time;
    }
    EXPECT_EQ(total, 309u);
    // The three tutorial pictures fit into the first chapter.
    EXPECT_GE(c.AllChapters[0]->Pictures.size(), 3u);
    EXPECT_LE(c.AllChapters[0]->Pictures.size(), 8u);
}

TEST_F(ShippedConfigs, EveryChapterEndHandsOutAPen) {
    const Decorators& d = Decorators::Instance();
    const Chapters& c = Chapters::Instance();
    ASSERT_GT(d.Pens.size(), c.AllChapters.size());
    EXPECT_EQ(d.Pens[0]->IconName, "basic");
    for (std::size_t i = 0; i < c.AllChapters.size(); ++i) {
        EXPECT_EQ(d.Pens[i + 1]->UnlockLevel, c.AllChapters[i]->LastPicture()->IndexInGame + 1)
            << d.Pens[i + 1]->IconName;
        EXPECT_GT(d.Pens[i + 1]->Power, d.Pens[i]->Power);
    }
}

// The catalogue may be built while the scene is made, before any picture gives a level number:
// the first pen must count as unlocked even then, or a new player could never pick it again.
TEST_F(ShippedConfigs, TheFirstPenIsUnlockedBeforeAnyPictureIsLoaded) {
    const Decorators& d = Decorators::Instance();
    ASSERT_FALSE(d.Pens.empty());
    EXPECT_TRUE(d.Pens[0]->IsUnlocked());
}

TEST_F(ShippedConfigs, PigmentsArriveEveryFewLevels) {
    const Decorators& d = Decorators::Instance();
    ASSERT_GE(d.Pigments.size(), 8u);
    ASSERT_LE(d.Pigments.size(), 12u);
    for (const char* name : {"rainbow", "frankish", "kingdom_gold", "grape_purple", "jade_green"})
        EXPECT_NE(d.getPigmentByName(name), nullptr) << name;
    EXPECT_GT(d.PigmentPiecePerLevel, 0);
    EXPECT_GT(d.FirstPigmentPieceLevel, 3);
    for (const auto& p : d.Pigments) {
        EXPECT_GT(p->Pieces, 0) << p->Name;
        EXPECT_LE(p->PowerMin, p->PowerMax) << p->Name;
        EXPECT_GT(p->DiamondPrice, 0) << p->Name;
    }
}

}  // namespace
}  // namespace facet::test
