#include "RenderingTestSupport.h"

#include "rendering/Texture.h"
#include "rendering/TextureManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Orvane::Texture;
using Orvane::TextureManager;

namespace
{

// Six distinct opaque colours, 2 wide and 3 high, top row first as in the file.
const std::vector<std::uint8_t> picture = {
    255, 0,   0,   255, 0,   255, 0,   255, // top row
    0,   0,   255, 255, 255, 255, 0,   255, // middle row
    0,   255, 255, 255, 255, 0,   255, 255, // bottom row
};

class TextureTest : public testing::Test
{
protected:
    void SetUp() override { VelmTest::EnsureWindow(); }

    // A new folder for each test, so files and paths never carry over from another.
    VelmTest::TempDir dir;
};

TEST_F(TextureTest, FileIsStoredBottomRowFirstSoTheTopLeftPixelIsAtCoordinateZeroOne)
{
    Texture texture;
    ASSERT_TRUE(texture.LoadFromFile(VelmTest::WritePng(dir.Path() / "picture.png", 2, 3, 4, picture)));
    ASSERT_EQ(texture.GetWidth(), 2);
    ASSERT_EQ(texture.GetHeight(), 3);
    // GL returns row 0 first, which is the bottom of the picture. File row 0, column 0 is
    // therefore expected at texel (2 - 0) * 2 + 0 = 4, byte 16, while in `picture` it is byte 0.
    const std::vector<std::uint8_t> texels = VelmTest::ReadTexels(texture.GetHandle(), 2, 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_EQ(texels[static_cast<std::size_t>(((2 - row) * 2 + column) * 4 + channel)],
                          picture[static_cast<std::size_t>((row * 2 + column) * 4 + channel)])
                    << "file row " << row << ", column " << column << ", channel " << channel;
}

TEST_F(TextureTest, RgbImageLoadsOpaque)
{
    const std::vector<std::uint8_t> rgb = {10, 20, 30, 40, 50, 60};
    Texture texture;
    ASSERT_TRUE(texture.LoadFromFile(VelmTest::WritePng(dir.Path() / "rgb.png", 2, 1, 3, rgb)));
    // Each three-byte pixel gains an alpha of 255.
    const std::vector<std::uint8_t> expected = {10, 20, 30, 255, 40, 50, 60, 255};
    EXPECT_EQ(VelmTest::ReadTexels(texture.GetHandle(), 2, 1), expected);
}

TEST_F(TextureTest, CreatedAsOneLevelOfRgba8WithNearestFilterAndRepeatWrap)
{
    Texture texture;
    ASSERT_TRUE(texture.LoadFromFile(VelmTest::WritePng(dir.Path() / "picture.png", 2, 3, 4, picture)));
    struct Case
    {
        GLenum parameter;
        GLint value;
    };
    // One immutable level means the storage was allocated at a fixed size with no mipmaps, which
    // suits the nearest filter, as that never reads a smaller level.
    const Case cases[] = {{GL_TEXTURE_MIN_FILTER, GL_NEAREST},
                          {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
                          {GL_TEXTURE_WRAP_S, GL_REPEAT},
                          {GL_TEXTURE_WRAP_T, GL_REPEAT},
                          {GL_TEXTURE_IMMUTABLE_LEVELS, 1}};
    for (const Case& c : cases)
    {
        GLint value = 0;
        glGetTextureParameteriv(texture.GetHandle(), c.parameter, &value);
        EXPECT_EQ(value, c.value) << "parameter 0x" << std::hex << c.parameter;
    }
    GLint format = 0;
    // The internal format belongs to a level, not to the texture as a whole, so it needs its own
    // query.
    glGetTextureLevelParameteriv(texture.GetHandle(), 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RGBA8);
}

TEST_F(TextureTest, ManagerDecodesEachPathOnceUntilClear)
{
    const std::filesystem::path path = VelmTest::WritePng(dir.Path() / "sheet.png", 2, 3, 4, picture);
    TextureManager manager;
    Texture* first = manager.Load(path);
    // A different picture at the same path: only a second decode would see it.
    VelmTest::WritePng(path, 1, 1, 4, {1, 2, 3, 255});
    Texture* again = manager.Load(path);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetWidth(), 2);
    // Nor is the file read again: gone, it is still the texture it was.
    std::filesystem::remove(path);
    EXPECT_EQ(manager.Load(path), first);
    VelmTest::WritePng(path, 1, 1, 4, {1, 2, 3, 255});

    // Paths compare element by element: a doubled separator is the same path, a "." is not.
    EXPECT_EQ(manager.Load(dir.Path().string() + "//sheet.png"), first);
    EXPECT_NE(manager.Load(dir.Path() / "." / "sheet.png"), first);

    const GLuint oldName = first->GetHandle();
    manager.Clear();
    EXPECT_FALSE(glIsTexture(oldName));
    Texture* reloaded = manager.Load(path);
    EXPECT_NE(reloaded->GetHandle(), oldName);
    EXPECT_EQ(reloaded->GetWidth(), 1);
}

// The GL's largest side is a side it takes: one texel more is refused (below).
TEST_F(TextureTest, APictureAsWideAsTheGLTakesLoads)
{
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const std::filesystem::path widest =
        VelmTest::WritePng(dir.Path() / "widest.png", maxSide, 1, 1,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(maxSide)));
    Texture texture;
    std::string why;
    ASSERT_TRUE(texture.LoadFromFile(widest, &why)) << why;
    EXPECT_EQ(texture.GetWidth(), maxSide);
}

TEST_F(TextureTest, ManagerThrowsForAnUnreadableImageAndTriesAgainNextTime)
{
    // A folder with an image's name: the path exists but cannot be read as a file.
    const std::filesystem::path folder = dir.Path() / "folder.png";
    std::filesystem::create_directory(folder);
    // Not created until the end of the test, where the same path has to load.
    const std::filesystem::path missing = dir.Path() / "later.png";
    const std::filesystem::path notAnImage = dir.Write("text.png", "not a picture");
    // A picture one texel wider than the GL takes: refused as unreadable, not uploaded.
    GLint maxSide = 0;
    // The limit differs between drivers, so the picture's width is worked out from it.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const std::filesystem::path tooWide =
        VelmTest::WritePng(dir.Path() / "wide.png", maxSide + 1, 1, 1,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(maxSide) + 1));
    // A header that claims more pixels than a picture may take once decoded, though fewer on
    // a side than the GL takes: refused before the decoder is asked for gigabytes.
    const std::filesystem::path huge = VelmTest::WritePng(dir.Path() / "huge.png", 1, 1, 1, {0});
    {
        // Opening for both reading and writing keeps the existing file, so only the bytes written
        // below change.
        std::fstream header(huge, std::ios::binary | std::ios::in | std::ios::out);
        // A PNG has an 8-byte signature, then the header chunk's 4-byte length and 4-byte type, so
        // width and height start at byte 16, each as four bytes with the highest first.
        header.seekp(16);
        // 0x1388 is 5000. At four bytes a pixel that makes 100,000,000 bytes, over the 64 MB
        // limit. The length is passed because the text contains zero bytes that would otherwise
        // end it.
        header.write("\0\0\x13\x88\0\0\x13\x88", 8); // 5000 x 5000
    }
    const struct
    {
        std::filesystem::path path;
        // Empty where the message ends with the path; the two size limits add their reason.
        std::string why; // after the path
    } cases[] = {
        {missing, ""},
        {folder, ""},
        {notAnImage, ""},
        {tooWide,
         ": " + std::to_string(maxSide + 1) + " x 1 pixels, wider or higher than the driver's textures"},
        {huge, ": 5000 x 5000 pixels, more than the 64 MB a picture may take"},
    };
    TextureManager manager;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        VelmTest::ExpectRuntimeError([&] { manager.Load(c.path); },
                                     "Failed to load image " + c.path.string() + c.why);
    }
    // A failed load leaves no entry behind, so the path is not remembered as bad.
    EXPECT_EQ(manager.Count(), 0u);

    // The path that failed above now holds a real picture, and the same manager must load it.
    VelmTest::WritePng(missing, 2, 3, 4, picture);
    const Texture* texture = manager.Load(missing);
    EXPECT_EQ(texture->GetHeight(), 3);
    EXPECT_TRUE(glIsTexture(texture->GetHandle()));
}

} // namespace
