// Images that leave their texture unsampled where it changes nothing: a sliced plate's plain
// middle and the plain inner parts of its border bands become quads of the art's colour, an
// icon is drawn only where its art shows anything, and together the quads still cover exactly
// what the image covered.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace facet::engine::test {
namespace {

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kRim{40, 40, 60, 255};
constexpr Color32 kMiddle{102, 153, 204, 255};

float Area(const UiMesh& mesh, const std::vector<uint32_t>& indices) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = mesh.vertices[indices[i]].position;
        const Vec2 b = mesh.vertices[indices[i + 1]].position;
        const Vec2 c = mesh.vertices[indices[i + 2]].position;
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

class ImagePlainPartsTest : public UiTest {};

TEST_F(ImagePlainPartsTest, SlicedPlateDrawsItsPlainPartsUnsampled) {
    // 32 x 32 art, an 8-texel border: a clear outer ring, a one-texel rim, plain inside.
    auto art = std::make_shared<Texture>(32, 32, kClear);
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 31; ++x)
            art->SetPixel(x, y, x == 1 || x == 30 || y == 1 || y == 30 ? kRim : kMiddle);
    SpritePtr sprite = Sprite::FromTexture(art);
    sprite->border = SpriteBorder::All(8);
    const Color tint{1.0f, 0.5f, 0.25f, 0.8f};
    Image* image = AddImage(canvasNode, "Plate", {400, 200}, {}, tint);
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    image->SetBorderScale(2.0f);
    const UiMesh& mesh = image->GetMesh();

    // The middle column in one piece with the inner parts of the bands above and below it
    // (all one colour), and the inner parts of the side bands; corners and the outer parts of
    // the bands sampled.
    EXPECT_EQ(mesh.plainIndices.size(), 3u * 6u);
    EXPECT_EQ(mesh.indices.size(), 8u * 6u);
    EXPECT_NEAR(Area(mesh, mesh.indices) + Area(mesh, mesh.plainIndices), 400.0f * 200.0f, 0.5f);
    // Samples from texel 3 on read the middle alone: the sampled rim is 3 texels deep on each
    // side, 6 units at this border scale, except at the corners.
    const float sampledRim =
        2.0f * 6.0f * (400.0f - 32.0f) + 2.0f * 6.0f * (200.0f - 32.0f) + 4.0f * 16.0f * 16.0f;
    EXPECT_NEAR(Area(mesh, mesh.indices), sampledRim, 0.5f);
    const UiVertex& plain = mesh.vertices[mesh.plainIndices[0]];
    EXPECT_NEAR(plain.color.r, tint.r * 102.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(plain.color.g, tint.g * 153.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(plain.color.b, tint.b * 204.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(plain.color.a, tint.a, 1e-5f);

    // The draw list gives the plain part a command of its own, without the texture, first.
    const UiDrawList& list = ui().BuildDrawList();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[1].texture, art.get());
}

TEST_F(ImagePlainPartsTest, IconIsDrawnWhereItsArtShowsAnything) {
    // 16 x 16 art inked from texel 4 to 11 across and 6 to 9 up.
    auto art = std::make_shared<Texture>(16, 16, kClear);
    for (int y = 6; y <= 9; ++y)
        for (int x = 4; x <= 11; ++x)
            art->SetPixel(x, y, x % 2 == 0 ? kRim : kMiddle);
    Image* icon = AddImage(canvasNode, "Icon", {160, 160});
    icon->SetSprite(Sprite::FromTexture(art));
    const UiMesh& mesh = icon->GetMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Ten units a texel: from 3.25 to 12.75 texels across, 5.25 to 10.75 up, from the
    // rectangle's corner at (-80, -80); the texture coordinates follow.
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, -80.0f + 32.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, -80.0f + 52.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, -80.0f + 127.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, -80.0f + 107.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 3.25f / 16.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.y, 10.75f / 16.0f);

    // Art of one colour all over is a plain quad; art with nothing in it draws nothing.
    icon->SetSprite(Sprite::FromTexture(std::make_shared<Texture>(8, 8, kMiddle)));
    EXPECT_EQ(icon->GetMesh().plainIndices.size(), 6u);
    EXPECT_TRUE(icon->GetMesh().indices.empty());
    icon->SetSprite(Sprite::FromTexture(std::make_shared<Texture>(8, 8, kClear)));
    EXPECT_TRUE(icon->GetMesh().empty());
}

}  // namespace
}  // namespace facet::engine::test
