/*
 * Checks how images are packed into one atlas texture, by reading texels back from GL and
 * comparing them with each image's own texture. The first test builds atlases directly from
 * hand-made textures, with and without a size limit. The second goes through the engine's shared
 * texture manager and watches its atlas follow loads, a reload and a clear. Both write their
 * images as PNG files into a temporary folder and need the window first, since textures live in
 * its GL context.
 */
#include "RenderingTestSupport.h"

#include "engine/Engine.h"
#include "rendering/TextureAtlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

struct Size
{
    int width, height;
};

// Texels that tell every image and every place in it apart.
std::vector<std::uint8_t> Pattern(int image, Size size)
{
    // Red names the image, green the column and blue the row. Image 5, the highest used here, gets
    // 5 * 40 + 1 = 201; from image 7 on, the value would no longer fit a byte.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            for (const int value : {image * 40 + 1, x, y, 255})
                pixels.push_back(static_cast<std::uint8_t>(value));
    return pixels;
}

// Every image packed lies inside the atlas, clear of every other, with its own texels, the
// right way up; an image wider or higher than the atlas may be is left out.
TEST(TextureAtlas, PacksEachImageWhereItsTexelsAreFound)
{
    VelmTest::EnsureWindow();
    const struct
    {
        std::vector<Size> sizes;
        // With 0 the size checks at the end compare the texture with itself, so they limit
        // nothing.
        int maxSide;
        std::vector<bool> packed;
    } cases[] = {
        {{{4, 4}}, 0, {true}},
        {{{16, 4}, {5, 7}, {13, 3}, {1, 1}, {16, 16}, {7, 2}}, 0, {true, true, true, true, true, true}},
        // Wider than the limit; then too many to stack within it.
        {{{8, 8}, {40, 2}}, 32, {true, false}},
        {{{30, 20}, {30, 20}, {30, 20}}, 32, {true, false, false}},
    };
    // In the last case two 30 x 20 images need 60 texels side by side or 40 stacked, both over 32,
    // so only the first gets a place.
    for (const auto& c : cases)
    {
        VelmTest::TempDir dir;
        std::vector<std::unique_ptr<Orvane::Texture>> images;
        // Borrowed pointers, in the same order as the sizes. They stay valid while the vector of
        // owners grows, because each texture sits in its own heap allocation.
        std::vector<const Orvane::Texture*> given;
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
        {
            images.push_back(std::make_unique<Orvane::Texture>());
            ASSERT_TRUE(images.back()->LoadFromFile(
                VelmTest::WritePng(dir.Path() / ("i" + std::to_string(i) + ".png"), c.sizes[i].width,
                                   c.sizes[i].height, 4, Pattern(static_cast<int>(i), c.sizes[i]))));
            given.push_back(images.back().get());
        }
        Orvane::TextureAtlas atlas;
        atlas.Build(given, c.maxSide);
        const Orvane::Texture& texture = atlas.GetTexture();
        const std::vector<std::uint8_t> texels =
            VelmTest::ReadTexels(texture.GetHandle(), texture.GetWidth(), texture.GetHeight());
        // One cell per atlas texel, holding the index of the image found there, or -1 while
        // unclaimed.
        std::vector<int> owner(static_cast<std::size_t>(texture.GetWidth() * texture.GetHeight()), -1);
        for (std::size_t i = 0; i < images.size(); ++i)
        {
            const Orvane::TextureAtlas::Place* place = atlas.Find(*images[i]);
            // Also guards the code below: past this check, a null place means an image that was
            // expected to be left out.
            ASSERT_EQ(place != nullptr, c.packed[i]) << "image " << i;
            if (place == nullptr)
                continue;
            // Read back from GL rather than taken from Pattern, so both sides have GL's row order
            // and a flipped copy in the atlas would show.
            const std::vector<std::uint8_t> own =
                VelmTest::ReadTexels(images[i]->GetHandle(), c.sizes[i].width, c.sizes[i].height);
            for (int y = 0; y < c.sizes[i].height; ++y)
                for (int x = 0; x < c.sizes[i].width; ++x)
                {
                    const int ax = place->x + x, ay = place->y + y;
                    // Has to come before the cell lookup, which would otherwise index outside the
                    // owner vector.
                    ASSERT_TRUE(ax >= 0 && ay >= 0 && ax < texture.GetWidth() && ay < texture.GetHeight());
                    int& cell = owner[static_cast<std::size_t>(ay * texture.GetWidth() + ax)];
                    ASSERT_EQ(cell, -1) << "images " << cell << " and " << i << " overlap";
                    cell = static_cast<int>(i);
                    for (int channel = 0; channel < 4; ++channel)
                        ASSERT_EQ(
                            texels[static_cast<std::size_t>((ay * texture.GetWidth() + ax) * 4 + channel)],
                            own[static_cast<std::size_t>((y * c.sizes[i].width + x) * 4 + channel)])
                            << "image " << i << " texel " << x << ", " << y;
                }
        }
        EXPECT_LE(texture.GetWidth(), c.maxSide > 0 ? c.maxSide : texture.GetWidth());
        EXPECT_LE(texture.GetHeight(), c.maxSide > 0 ? c.maxSide : texture.GetHeight());
    }
}

// The manager's atlas holds what it loaded since its last Clear, and a texture reloaded from
// another file is no longer the image that was packed.
TEST(TextureAtlas, FollowsTheTexturesOfTheManager)
{
    VelmTest::EnsureWindow();
    VelmTest::TempDir dir;
    Orvane::TextureManager& manager = Orvane::Engine::GetTextureManager();
    // The manager is shared with other tests, so the counts below hold only from an empty start.
    manager.Clear();
    const auto a = VelmTest::WritePng(dir.Path() / "a.png", 4, 4, 4, Pattern(0, {4, 4}));
    const auto b = VelmTest::WritePng(dir.Path() / "b.png", 8, 2, 4, Pattern(1, {8, 2}));
    Orvane::Texture* first = manager.Load(a);
    // Asked between the two loads on purpose: an atlas already in use must still take in the image
    // loaded next.
    EXPECT_EQ(manager.Atlas().Count(), 1u);
    Orvane::Texture* second = manager.Load(b);
    EXPECT_EQ(manager.Atlas().Count(), 2u);
    EXPECT_NE(manager.Atlas().Find(*first), nullptr);
    EXPECT_NE(manager.Atlas().Find(*second), nullptr);
    const GLuint packed = manager.Atlas().GetTexture().GetHandle();
    manager.Load(a);
    EXPECT_EQ(manager.Atlas().GetTexture().GetHandle(), packed) << "a cached image packs nothing anew";

    // The same Texture object now holds other texels, so its address alone must not be enough for
    // Find to return the old place.
    ASSERT_TRUE(second->LoadFromFile(a));
    EXPECT_EQ(manager.Atlas().Find(*second), nullptr);
    manager.Clear();
    EXPECT_EQ(manager.Atlas().Count(), 0u);
    // Handle 0 is GL's name for no texture.
    EXPECT_EQ(manager.Atlas().GetTexture().GetHandle(), 0u);
}

} // namespace
