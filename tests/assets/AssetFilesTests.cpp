// The game's data files: the committed files are exactly what tools/assetgen writes, every
// picture decodes at its size, every sound decodes cleanly, and every sprite info file and
// animation file reads without a fault through the game's own readers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sprites/AnimationScript.h"
#include "sprites/SpriteInfo.h"

#include <SFML/Audio.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

namespace fs = std::filesystem;

namespace
{
const fs::path Root = VELM_SOURCE_DIR;

std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ImageSize
{
    int width = 0, height = 0;
    bool ok = false;
};

ImageSize Decode(const fs::path& p)
{
    ImageSize size;
    int channels = 0;
    unsigned char* pixels = stbi_load(p.string().c_str(), &size.width, &size.height, &channels, 4);
    size.ok = pixels != nullptr;
    stbi_image_free(pixels);
    return size;
}

// Every sprite info file the game reads, and whether the game reads it for an object that
// takes its collision rectangles (the others are prototypes, where a collision line is an
// error).
const struct
{
    const char* path;
    bool hasOwner;
} SpriteFiles[] = {
    {"Assets/Sprite/PlayerIdle.spt", true},
    {"Assets/Sprite/PlayerWalk.spt", true},
    {"Assets/Sprite/PlayerAttack.spt", true},
    {"Assets/Sprite/Enemy/SlimeNormal.spt", false},
    {"Assets/Sprite/Enemy/SlimeFast.spt", false},
    {"Assets/Sprite/Enemy/SlimeStrong.spt", false},
    {"Assets/Sprite/Attack/NormalAttack.spt", false},
    {"Assets/Sprite/Attack/FireAttack.spt", false},
    {"Assets/Sprite/Attack/IceAttack.spt", false},
    {"Assets/Sprite/Attack/ElectricAttack.spt", false},
    {"Assets/Sprite/Attack/WindAttack.spt", false},
    {"Assets/Sprite/VelmIdle.spt", true},
    {"Assets/Sprite/Aura.spt", true},
};

const std::vector<std::string> SoundEffects = {
    "Assets/Sound/SFX/Fire.wav",     "Assets/Sound/SFX/Wind.wav",         "Assets/Sound/SFX/Ice.wav",
    "Assets/Sound/SFX/Electric.wav", "Assets/Sound/SFX/normalAttack.wav", "Assets/Sound/SFX/damaged.wav",
};

const std::vector<std::string> Pictures = {
    "Assets/Image/Background/Background.png",
    "Assets/Image/Background/gamewin.png",
    "Assets/Image/Background/GameLose.png",
    "Assets/Image/Interface/Frame.png",
    "Assets/Image/Interface/HPFrameBack.png",
    "Assets/Image/Interface/HPBar.png",
    "Assets/Image/Interface/HPFrame.png",
    "Assets/Image/Interface/TimerFrameBack.png",
    "Assets/Image/Interface/TimerBar.png",
    "Assets/Image/Interface/TimerFrame.png",
    "Assets/Image/maxHP.png",
    "Assets/Image/HP.png",
};

// What a sprite info file says, read by the game's own reader.
Orvane::SpriteInfo ReadSprite(const std::string& path, bool hasOwner)
{
    std::ifstream in(Root / path);
    return Orvane::SpriteInfo::Read(in, path, hasOwner, Orvane::Rect{});
}

// The animation files a sprite plays: those it names, or the default one.
std::vector<std::string> AnimationsOf(const Orvane::SpriteInfo& sprite)
{
    std::vector<std::string> paths;
    for (const auto& line : sprite.animations)
        paths.push_back(line.path);
    if (paths.empty())
        paths.push_back(Orvane::SpriteInfo::defaultAnimation);
    return paths;
}

// An animation file read by the game's own reader.
Orvane::AnimationScript ReadAnim(const std::string& path)
{
    std::ifstream in(Root / path);
    return Orvane::AnimationScript::Read(in, path);
}

// The frames an animation shows, in command order.
std::vector<int> FramesShown(const Orvane::AnimationScript& script)
{
    std::vector<int> frames;
    for (const auto& command : script.commands)
        if (command.type == Orvane::AnimationCommandType::PlayFrame)
            frames.push_back(command.frame);
    return frames;
}

fs::path FreshTempDir()
{
    const fs::path dir = fs::temp_directory_path() /
                         ("velm_assetgen_" + std::to_string(std::rand()) + "_" +
                          std::to_string(fs::file_time_type::clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    return dir;
}
} // namespace

TEST(AssetFiles, GeneratorWritesExactlyTheCommittedFiles)
{
#ifndef VELM_ASSETGEN
    GTEST_SKIP() << "built without the asset generator";
#else
    const fs::path out = FreshTempDir();
    const std::string command = std::string("\"") + VELM_ASSETGEN + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        const fs::path rel = fs::relative(entry.path(), out);
        ++files;
        ASSERT_TRUE(fs::exists(Root / rel)) << rel << " is written by the generator but not committed";
        EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(Root / rel))
            << rel << " differs from what the generator writes: run scripts/generate-assets";
    }
    EXPECT_GT(files, 50);
    fs::remove_all(out);
#endif
}

TEST(AssetFiles, EveryNamedFileExists)
{
    std::vector<std::string> all;
    for (const auto& sprite : SpriteFiles)
        all.push_back(sprite.path);
    all.insert(all.end(), SoundEffects.begin(), SoundEffects.end());
    all.insert(all.end(), Pictures.begin(), Pictures.end());
    all.push_back("Assets/Sound/BGM/battleThemeA.ogg");
    all.push_back("assets/Animation/none.anm");
    all.push_back("docs/assets.png");
    for (const std::string& p : all)
    {
        EXPECT_TRUE(fs::is_regular_file(Root / p)) << p;
    }
}

TEST(AssetFiles, PicturesDecodeAtTheirSizes)
{
    for (const std::string& p : Pictures)
    {
        EXPECT_TRUE(Decode(Root / p).ok) << p;
    }
    const ImageSize win = Decode(Root / "Assets/Image/Background/gamewin.png");
    EXPECT_EQ(win.width, 360);
    EXPECT_EQ(win.height, 225);
    const ImageSize lose = Decode(Root / "Assets/Image/Background/GameLose.png");
    EXPECT_EQ(lose.width, 1440);
    EXPECT_EQ(lose.height, 900);
    // At 6 units a pixel the ground must cover the camera's reach plus half the view.
    const ImageSize ground = Decode(Root / "Assets/Image/Background/Background.png");
    EXPECT_GE(ground.width, 760);
    EXPECT_GE(ground.height, 715);
    // The icon theme files each icon under its size.
    for (int size : {32, 48, 64, 128, 256})
    {
        const ImageSize icon = Decode(Root / ("packaging/icons/" + std::to_string(size) + ".png"));
        EXPECT_TRUE(icon.ok && icon.width == size && icon.height == size) << size;
    }
}

TEST(AssetFiles, SpriteInfoFilesAreWellFormed)
{
    for (const auto& [path, hasOwner] : SpriteFiles)
    {
        SCOPED_TRACE(path);
        const Orvane::SpriteInfo s = ReadSprite(path, hasOwner);
        EXPECT_TRUE(s.errors.empty()) << s.errors.front();
        ASSERT_TRUE(fs::is_regular_file(Root / s.imagePath)) << s.imagePath;
        const ImageSize sheet = Decode(Root / s.imagePath);
        ASSERT_TRUE(sheet.ok);
        EXPECT_GT(s.frameSize.x, 0);
        EXPECT_GT(s.drawFrameSize.x, 0);
        for (const Orvane::ivec2& f : s.frames)
        {
            EXPECT_LE(f.x + s.frameSize.x, sheet.width);
            EXPECT_LE(f.y + s.frameSize.y, sheet.height);
        }
        for (const std::string& anim : AnimationsOf(s))
        {
            SCOPED_TRACE(anim);
            ASSERT_EQ(fs::path(anim).extension(), ".anm");
            ASSERT_TRUE(fs::is_regular_file(Root / anim));
            const Orvane::AnimationScript a = ReadAnim(anim);
            EXPECT_TRUE(a.errors.empty()) << a.errors.front();
            for (int frame : FramesShown(a))
            {
                EXPECT_GE(frame, 0);
                EXPECT_LT(size_t(frame), s.frames.size());
            }
        }
    }
}

TEST(AssetFiles, DefaultAnimationShowsOnlyFrameZero)
{
    const Orvane::AnimationScript a = ReadAnim(Orvane::SpriteInfo::defaultAnimation);
    EXPECT_TRUE(a.errors.empty());
    const std::vector<int> frames = FramesShown(a);
    ASSERT_FALSE(frames.empty());
    for (int f : frames)
    {
        EXPECT_EQ(f, 0);
    }
}

TEST(AssetFiles, TovrinSpritesShareOneSizeAndHoldThreeFacings)
{
    const Orvane::SpriteInfo idle = ReadSprite("Assets/Sprite/PlayerIdle.spt", true);
    // Drawn at 5 x the idle draw size: about 120 to 170 units tall.
    EXPECT_GE(idle.drawFrameSize.y * 5, 120);
    EXPECT_LE(idle.drawFrameSize.y * 5, 170);
    const struct
    {
        const char* path;
        size_t collisionRects;
    } tovrinSprites[] = {{"Assets/Sprite/PlayerIdle.spt", 1},
                         {"Assets/Sprite/PlayerWalk.spt", 0},
                         {"Assets/Sprite/PlayerAttack.spt", 0}};
    for (const auto& [p, collisionRects] : tovrinSprites)
    {
        const Orvane::SpriteInfo s = ReadSprite(p, true);
        EXPECT_EQ(s.animations.size(), 3u) << p;
        EXPECT_EQ(s.frameSize, idle.frameSize) << p;
        EXPECT_EQ(s.drawFrameSize, idle.drawFrameSize) << p;
        EXPECT_EQ(s.collisionRects.size(), collisionRects) << p;
    }
    EXPECT_EQ(ReadSprite("Assets/Sprite/VelmIdle.spt", true).collisionRects.size(), 1u);
}

TEST(AssetFiles, SoundEffectsDecodeShortAndClean)
{
    for (const std::string& p : SoundEffects)
    {
        SCOPED_TRACE(p);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile((Root / p).string()));
        const sf::Int16* s = buffer.getSamples();
        const std::size_t n = buffer.getSampleCount();
        ASSERT_GT(n, 1000u);
        EXPECT_LT(buffer.getDuration().asSeconds(), 1.0f);
        int peak = 0;
        for (std::size_t i = 0; i < n; ++i)
        {
            peak = std::max(peak, std::abs(int(s[i])));
        }
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 8000) << "too quiet";
        // Starting and stopping at silence: no click.
        EXPECT_LT(std::abs(int(s[0])), 400);
        EXPECT_LT(std::abs(int(s[n - 1])), 400);
    }
}

TEST(AssetFiles, MusicDecodesAndLoopsWithoutAJump)
{
    const std::string path = (Root / "Assets/Sound/BGM/battleThemeA.ogg").string();
    sf::Music music;
    ASSERT_TRUE(music.openFromFile(path));
    EXPECT_GE(music.getDuration().asSeconds(), 30.0f);

    sf::InputSoundFile file;
    ASSERT_TRUE(file.openFromFile(path));
    std::vector<sf::Int16> s(std::size_t(file.getSampleCount()));
    ASSERT_EQ(file.read(s.data(), s.size()), s.size());
    int biggestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
    {
        biggestStep = std::max(biggestStep, std::abs(int(s[i]) - int(s[i - 1])));
    }
    // The step from the last sample back to the first is no larger than the music's own steps.
    EXPECT_LE(std::abs(int(s.front()) - int(s.back())), biggestStep);
}

// Every sound, the theme included, as the game decodes it: no DC offset (it wastes
// headroom and thumps where a sound is cut off) and peaks at least 1 dB below full scale.
TEST(AssetFiles, EverySoundIsMastered)
{
    std::vector<std::string> sounds = SoundEffects;
    sounds.push_back("Assets/Sound/BGM/battleThemeA.ogg");
    for (const std::string& p : sounds)
    {
        SCOPED_TRACE(p);
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromFile((Root / p).string()));
        std::vector<sf::Int16> s(std::size_t(file.getSampleCount()));
        ASSERT_EQ(file.read(s.data(), s.size()), s.size());
        ASSERT_FALSE(s.empty());
        double sum = 0;
        int peak = 0;
        for (sf::Int16 v : s)
        {
            sum += v;
            peak = std::max(peak, std::abs(int(v)));
        }
        // Full scale is 32768, as audio tools count it.
        EXPECT_LE(std::fabs(sum / double(s.size()) / 32768.0), 0.001) << "DC offset";
        EXPECT_LE(20.0 * std::log10(peak / 32768.0), -1.0) << "peak in dBFS";
    }
}

// The main of this program in both builds: the tools build links no shared test support,
// and in the root build the linker never takes the support library's main out of its
// archive, since this file already defines one. The checks here need no engine, so none is
// created.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
