// Fitting every packaged picture to a drawing time counts frames from a table instead of moving
// a pen frame by frame; the fit must come out as the frame-by-frame one did, to the bit: the same
// estimates, so the same rescalings, so the same triangles.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "picture/picture_file.h"

namespace facet::test {
namespace {

const std::filesystem::path kPictures = std::filesystem::path(FACET_SOURCE_DIR) / "resources/pics";

// The estimate as it was first written: every triangle's strokes built and stepped through at 60
// frames a second (each triangle's own EstimateDrawTime still does it so).
float SteppedEstimate(const PictureFile& pic, float pens, float penWidth, float penSpeed) {
    float total = 0.0f;
    for (const PictureFileTriangle& t : pic.triangles)
        total += t.EstimateDrawTime(penWidth, penSpeed);
    return total / pens;
}

// The fit as it was first written, over the stepped estimate.
float SteppedFit(PictureFile& pic, float fitToTime, float pens, float penWidth, float penSpeed) {
    float estimate = SteppedEstimate(pic, pens, penWidth, penSpeed);
    for (int i = 0; i < 5 && !(std::fabs(estimate - fitToTime) < 5.0f); ++i) {
        const float factor = std::sqrt(fitToTime / estimate);
        if (!(factor > 0.0f) || !std::isfinite(factor))
            break;
        pic.Scale(factor);
        estimate = SteppedEstimate(pic, pens, penWidth, penSpeed);
    }
    return estimate;
}

struct Upgrades {
    const char* who;
    float pens, width, speed, fitToTime;
};

// A new player on the first chapter's time, one some way in, and one near the end of the game
// with many fast, wide pens on the last chapters' times.
constexpr Upgrades kPlayers[] = {
    {"new player", 1.0f, 0.25f, 1.0f, 40.0f},
    {"some way in", 4.0f, 0.4f, 3.7f, 120.0f},
    {"near the end", 14.0f, 0.95f, 12.3f, 210.0f},
};

TEST(ShippedPicturesFit, EveryPictureFitsAsTheSteppedEstimateFittedIt) {
    int pictures = 0;
    for (const CatalogueRow& row : CatalogueTable()) {
        const PictureFile read = PictureFile::ParseBinaryFile(kPictures / row.name);
        for (const Upgrades& u : kPlayers) {
            PictureFile counted = read;
            counted.Scale(static_cast<float>(row.width) / counted.Width);
            PictureFile stepped = counted;
            EXPECT_EQ(counted.EstimateDrawTime(u.pens, u.width, u.speed),
                      SteppedEstimate(stepped, u.pens, u.width, u.speed))
                << row.name << ", " << u.who;
            const float countedFit = counted.ScaleToFitTime(u.fitToTime, u.pens, u.width, u.speed);
            const float steppedFit = SteppedFit(stepped, u.fitToTime, u.pens, u.width, u.speed);
            EXPECT_EQ(countedFit, steppedFit) << row.name << ", " << u.who;
            EXPECT_TRUE(counted == stepped) << row.name << ", " << u.who << ": other triangles";
        }
        ++pictures;
    }
    EXPECT_EQ(pictures, 309);
}

}  // namespace
}  // namespace facet::test
