/*
 * Feeds picture text to the parser from memory and checks the result: a header line with width,
 * height and background, then one line for each triangle. Parse and TriangleLine build the input,
 * while LayersOf and FlagsOf reduce the parsed triangles to the values a test compares. Some tests
 * also go through a real file, using a temporary directory. The last test leaves text behind and
 * checks the edge comparison directly, with the tolerances it must keep.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "support/temp_dir.h"

namespace facet {
namespace {

// The name "pic.txt" is only a label here, as no file is opened. It starts each message that the
// fault cases compare in full, so changing it breaks them.
PictureFile Parse(const std::string& text, bool xyOffsets = false) {
    return PictureFile::ParsePictureText(text, "pic.txt", xyOffsets);
}

std::vector<int32_t> LayersOf(const PictureFile& pic) {
    std::vector<int32_t> z;
    for (const PictureFileTriangle& t : pic.triangles)
        z.push_back(t.z);
    return z;
}

// The coords text must hold six numbers, ax to cy, with single spaces between them, because a
// doubled space counts as an empty field. The figure index is fixed at 0.
std::string TriangleLine(int layer, const std::string& coords) {
    return "#ffffff " + std::to_string(layer) + " 0 " + coords + "\n";
}

TEST(PictureText, HeaderAndTriangleFields) {
    // Words after the needed fields are ignored on both lines. Eight hex digits carry alpha last,
    // so 80 gives 128/255, while six digits leave alpha at 1. The coordinate 5e1 shows that
    // exponents are read, giving 50.
    const PictureFile pic = Parse("40 30 #FF000080 ignored\n#00ff00 2 7 1 2 3.5 -4 5e1 6 extra\n");
    EXPECT_EQ(pic.Width, 40.0f);
    EXPECT_EQ(pic.Height, 30.0f);
    EXPECT_FLOAT_EQ(pic.bgColorR, 1.0f);
    EXPECT_FLOAT_EQ(pic.bgColorA, 128.0f / 255.0f);
    ASSERT_EQ(pic.triangles.size(), 1u);
    const PictureFileTriangle& t = pic.triangles[0];
    EXPECT_FLOAT_EQ(t.colorG, 1.0f);
    EXPECT_FLOAT_EQ(t.colorA, 1.0f);
    // The file says layer 2, but it is the only layer present, so its rank is 0.
    EXPECT_EQ(t.z, 0);
    EXPECT_EQ(t.figureIndex, 7);
    EXPECT_EQ(t.a, (facet::Vec2{1, 2}));
    EXPECT_EQ(t.b, (facet::Vec2{3.5f, -4}));
    EXPECT_EQ(t.c, (facet::Vec2{50, 6}));
}

// The numbers in the file matter only by order: equal layers share a rank and gaps close up. For
// 3, 10, 3, 7 the distinct layers sort to 3, 7, 10, which gives ranks 0, 2, 0, 1.
TEST(PictureText, LayersBecomeTheirRank) {
    struct Case {
        std::vector<int> layers;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {{5, 5, 9}, {0, 0, 1}},
        {{3, 10, 3, 7}, {0, 2, 0, 1}},
        {{-4, 100}, {0, 1}},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        std::string text = "10 10 white\n";
        for (int layer : c.layers)
            text += TriangleLine(layer, "0 0 1 0 0 1");
        EXPECT_EQ(LayersOf(Parse(text)), c.expected) << text;

        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the next line reads it. Opening it again truncates it, so no text from
        // the previous case remains.
        std::ofstream(dir / "pic.txt") << text;
        const auto map = PictureFile::getLayerSubstitutionMap(dir / "pic.txt");
        for (size_t i = 0; i < c.layers.size(); ++i)
            EXPECT_EQ(map.at(c.layers[i]), c.expected[i]);
    }
}

// A bad colour is not a fault, unlike a bad number: the triangle is kept. Five hex digits are as
// unreadable as an unknown word.
TEST(PictureText, UnparsableColourLeavesChannelsZero) {
    const PictureFile pic = Parse("10 10 nocolour\n#12345 0 0 0 0 1 0 0 1\n");
    EXPECT_EQ(pic.bgColorA, 0.0f);
    const PictureFileTriangle& t = pic.triangles[0];
    EXPECT_EQ(t.colorR + t.colorG + t.colorB + t.colorA, 0.0f);
}

// The last line may end with or without a break, and that final break does not start another,
// empty line. A carriage return before the line feed belongs to the break.
TEST(PictureText, LineBreaks) {
    const std::string line = "#fff 0 0 0 0 1 0 0 1";
    struct Case {
        std::string text;
        size_t triangles;
    };
    const Case cases[] = {
        {"10 10 white", 0},
        {"10 10 white\n", 0},
        {"10 10 white\n" + line, 1},
        {"10 10 white\n" + line + "\n", 1},
        {"10 10 white\r\n" + line + "\r\n" + line + "\r\n", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text).triangles.size(), c.triangles) << c.text;
}

// Lines and fields are counted from 1, and the whole message is compared, so any change of wording
// shows up here. In the case with two spaces, the gap makes field 5 an empty string and moves the
// later fields along by one. The layer 99999999999 is all digits but does not fit in 32 bits.
TEST(PictureText, FaultsNameFileLineAndField) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", "pic.txt: empty file, no header line"},
        {"10 x white\n", "pic.txt:1: field 2 (height): \"x\" is not an integer"},
        {"10 10\n", "pic.txt:1: 2 fields where 3 are needed (width height background)"},
        {"10 10 white\n\n", "pic.txt:2: empty line"},
        {"10 10 white\n#fff 0 0 0 0 1 0 0 1\n\n#fff 0 0 0 0 1 0 0 1\n", "pic.txt:3: empty line"},
        {"10 10 white\n#fff 1.5 0 0 0 1 0 0 1\n",
         "pic.txt:2: field 2 (layer): \"1.5\" is not an integer"},
        {"10 10 white\n#fff 0 0 0 0 1 0 0 1x\n", "pic.txt:2: field 9 (cy): \"1x\" is not a number"},
        {"10 10 white\n#fff 0 0 0  0 1 0 0 1\n", "pic.txt:2: field 5 (ay): \"\" is not a number"},
        {"10 10 white\n#fff 0 0 0 0 1 0 inf 1\n",
         "pic.txt:2: field 8 (cx): \"inf\" is not a number"},
        {"10 10 white\n#fff 0 0 0 0 1 0 0\n",
         "pic.txt:2: 8 fields where 9 are needed (colour layer figure ax ay bx by cx cy)"},
        {"10 10 white\n#fff 99999999999 0 0 0 1 0 0 1\n",
         "pic.txt:2: field 2 (layer): \"99999999999\" is not an integer"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.text);
            // ADD_FAILURE records the failure without leaving the function, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const PictureFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

TEST(PictureText, MissingFileIsAnError) {
    test::TempDir dir;
    EXPECT_THROW(PictureFile::ParsePictureFile(dir / "none.txt", false), PictureFileError);
}

// The centre is the mean of the corners, (0+9+0)/3 = 3 and (0+0+3)/3 = 1, not the middle of the
// extents, which would be 4.5 and 1.5. The size is still the full extent, with a depth of 1.
TEST(PictureText, BoxIsCentredOnTheCentroid) {
    const PictureFile pic = Parse("10 10 white\n#fff 0 0 0 0 9 0 0 3\n");
    const engine::Bounds& bb = pic.triangles[0].bb;
    EXPECT_FLOAT_EQ(bb.center.x, 3.0f);
    EXPECT_FLOAT_EQ(bb.center.y, 1.0f);
    EXPECT_EQ(bb.center.z, 0.0f);
    EXPECT_EQ(bb.size(), (engine::Vec3{9, 3, 1}));
}

// Triangle "low" shares its edge b-c with edge a-b of triangle "high".
constexpr const char* kLow = "0 0 10 0 0 10";
constexpr const char* kHigh = "10 0 0 10 10 10";

struct Flags {
    bool a, b, c;
    bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const PictureFileTriangle& t) {
    return {t.offsetA, t.offsetB, t.offsetC};
}

TEST(PictureText, XYOffsetsOnlyFromEarlierLowerNeighbours) {
    struct Case {
        const char* name;
        std::string body;
        bool enable;
        Flags first, second;
    };
    // Only the second triangle can gain flags, and only when the first lies on a lower layer and
    // touches it. In the first case the shared edge runs from (10,0) to (0,10), which are corners
    // a and b of the upper triangle, so its corner c stays unset.
    const Case cases[] = {
        {"upper after lower",
         TriangleLine(0, kLow) + TriangleLine(1, kHigh),
         true,
         {false, false, false},
         {true, true, false}},
        {"same layer",
         TriangleLine(0, kLow) + TriangleLine(0, kHigh),
         true,
         {false, false, false},
         {false, false, false}},
        {"upper before lower",
         TriangleLine(1, kHigh) + TriangleLine(0, kLow),
         true,
         {false, false, false},
         {false, false, false}},
        {"switch off",
         TriangleLine(0, kLow) + TriangleLine(1, kHigh),
         false,
         {false, false, false},
         {false, false, false}},
        {"far apart",
         TriangleLine(0, kLow) + TriangleLine(1, "110 100 100 110 110 110"),
         true,
         {false, false, false},
         {false, false, false}},
    };
    for (const Case& c : cases) {
        const PictureFile pic = Parse("20 20 white\n" + c.body, c.enable);
        EXPECT_EQ(FlagsOf(pic.triangles[0]), c.first) << c.name;
        EXPECT_EQ(FlagsOf(pic.triangles[1]), c.second) << c.name;
    }
}

TEST(PictureText, SharedEdgeTolerance) {
    using V = facet::Vec2;
    struct Case {
        V cur1, cur2;
        bool shared;
    };
    const V prev1{0, 0}, prev2{10, 0};
    // In the third case (-0.5,0) is half a unit from the segment's end, and (30,0.5) is half a
    // unit from the endless line though 20 from the segment. In the fourth both ends are on the
    // line, but 5 and 20 away from the segment, so neither anchors the edge.
    const Case cases[] = {
        {{2, 0.9f}, {8, -0.9f}, true},   // both within a unit
        {{2, 1.0f}, {8, 0}, false},      // the threshold is strict
        {{-0.5f, 0}, {30, 0.5f}, true},  // one end on the segment, the other on its line
        {{-5, 0}, {30, 0}, false},       // both beyond the segment's ends
        {{5, 0}, {5, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureFile::checkSideWithSide(c.cur1, c.cur2, prev1, prev2), c.shared)
            << c.cur1.x << "," << c.cur1.y << " " << c.cur2.x << "," << c.cur2.y;
    // A zero-length edge shares nothing, even with itself.
    EXPECT_FALSE(PictureFile::checkSideWithSide({1, 1}, {1, 1}, {1, 1}, {1, 1}));
}

}  // namespace
}  // namespace facet
