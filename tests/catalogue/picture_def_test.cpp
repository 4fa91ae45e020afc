// A picture's sale as the record remembers it: sold once it is sold, however often it was sold
// before, and still sold in the next game.

#include <gtest/gtest.h>

#include <limits>

#include "catalogue/picture_def.h"
#include "catalogue_fixture.h"
#include "progress/user_progress.h"

namespace facet {
namespace {

using PictureSale = test::CatalogueTest;

TEST_F(PictureSale, APictureStaysSoldAtTheLargestCountTheRecordHolds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (const int32_t before : {0, 1, kMax - 1, kMax}) {
        UserProgress::ResetInstance();
        UserProgress::Instance().setIntForKey("cat", before);
        PictureDef cat("cat", 10, "cat");
        cat.Sold();
        EXPECT_TRUE(cat.IsSold) << before;
        EXPECT_EQ(UserProgress::Instance().getSoldCount("cat"), before == kMax ? kMax : before + 1);
        ASSERT_TRUE(UserProgress::Instance().SaveToDisk());
        UserProgress::ResetInstance();  // the next game
        EXPECT_TRUE(PictureDef("cat", 10, "cat").IsSold) << before;
    }
}

}  // namespace
}  // namespace facet
