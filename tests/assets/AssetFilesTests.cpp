// The game's data files: the committed files are exactly what tools/assetgen writes, every
// picture decodes at its size, every sound decodes cleanly, and every sprite info file and
// animation file is well formed for the game's readers.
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

std::vector<std::string> Words(const fs::path& p)
{
    std::ifstream in(p);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
    {
        words.push_back(w);
    }
    return words;
}

bool IsInteger(const std::string& w)
{
    size_t i = (!w.empty() && w[0] == '-') ? 1 : 0;
    return i < w.size() &&
           std::all_of(w.begin() + long(i), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNumber(const std::string& w)
{
    char* end = nullptr;
    std::strtod(w.c_str(), &end);
    return !w.empty() && end == w.c_str() + w.size();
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

const std::vector<std::string> SpriteFiles = {
    "Assets/Sprite/PlayerIdle.spt",
    "Assets/Sprite/PlayerWalk.spt",
    "Assets/Sprite/PlayerAttack.spt",
    "Assets/Sprite/Enemy/SlimeNormal.spt",
    "Assets/Sprite/Enemy/SlimeFast.spt",
    "Assets/Sprite/Enemy/SlimeStrong.spt",
    "Assets/Sprite/Attack/NormalAttack.spt",
    "Assets/Sprite/Attack/FireAttack.spt",
    "Assets/Sprite/Attack/IceAttack.spt",
    "Assets/Sprite/Attack/ElectricAttack.spt",
    "Assets/Sprite/Attack/WindAttack.spt",
    "Assets/Sprite/VelmIdle.spt",
    "Assets/Sprite/Aura.spt",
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

// What a sprite info file says, read the way the game reads it.
struct SpriteInfo
{
    std::string image;
    int frameW = 0, frameH = 0, drawW = 0, drawH = 0;
    std::vector<std::pair<int, int>> frames;
    std::vector<std::string> anims;
    int collisionRects = 0;
    std::vector<std::string> errors;
};

SpriteInfo ReadSprite(const std::string& path)
{
    SpriteInfo info;
    const std::vector<std::string> w = Words(Root / path);
    if (w.empty())
    {
        info.errors.push_back("empty file");
        return info;
    }
    info.image = w[0];
    const std::map<std::string, std::string> args = {
        {"FrameSize", "ii"}, {"DrawFrameSize", "ii"}, {"NumFrames", "i"},        {"Frame", "ii"},
        {"HotSpot", "ii"},   {"Anim", "w"},           {"CollisionRect", "nnnn"}, {"OptionalCollision", "i"},
    };
    for (size_t i = 1; i < w.size();)
    {
        const auto it = args.find(w[i]);
        if (it == args.end())
        {
            info.errors.push_back("unknown keyword " + w[i]);
            ++i;
            continue;
        }
        const std::string& kinds = it->second;
        if (i + kinds.size() >= w.size())
        {
            info.errors.push_back(w[i] + " lacks arguments");
            break;
        }
        std::vector<std::string> a(w.begin() + long(i) + 1, w.begin() + long(i + 1 + kinds.size()));
        for (size_t k = 0; k < kinds.size(); ++k)
        {
            if ((kinds[k] == 'i' && !IsInteger(a[k])) || (kinds[k] == 'n' && !IsNumber(a[k])))
            {
                info.errors.push_back(w[i] + " has a bad argument " + a[k]);
            }
        }
        const std::string& key = w[i];
        if (key == "FrameSize")
        {
            info.frameW = info.drawW = std::stoi(a[0]);
            info.frameH = info.drawH = std::stoi(a[1]);
        }
        else if (key == "DrawFrameSize")
        {
            info.drawW = std::stoi(a[0]);
            info.drawH = std::stoi(a[1]);
        }
        else if (key == "NumFrames")
        {
            for (int f = 0; f < std::stoi(a[0]); ++f)
            {
                info.frames.emplace_back(f * info.frameW, 0);
            }
        }
        else if (key == "Frame")
        {
            info.frames.emplace_back(std::stoi(a[0]), std::stoi(a[1]));
        }
        else if (key == "Anim")
        {
            info.anims.push_back(a[0]);
        }
        else if (key == "CollisionRect")
        {
            ++info.collisionRects;
        }
        i += 1 + kinds.size();
    }
    if (info.frames.empty())
    {
        info.frames.emplace_back(0, 0);
    }
    if (info.anims.empty())
    {
        info.anims.push_back("assets/Animation/none.anm");
    }
    return info;
}

// The frames an animation file shows, or a reason why it is malformed.
struct AnimInfo
{
    std::vector<int> frames;
    std::vector<std::string> errors;
};

AnimInfo ReadAnim(const std::string& path)
{
    AnimInfo info;
    const std::vector<std::string> w = Words(Root / path);
    std::vector<std::string> commands;
    std::vector<int> loopTargets;
    for (size_t i = 0; i < w.size();)
    {
        if (w[i] == "PlayFrame" && i + 2 < w.size())
        {
            if (!IsInteger(w[i + 1]) || !IsNumber(w[i + 2]) || std::stod(w[i + 2]) <= 0)
            {
                info.errors.push_back("bad PlayFrame arguments");
            }
            else
            {
                info.frames.push_back(std::stoi(w[i + 1]));
            }
            commands.push_back("PlayFrame");
            i += 3;
        }
        else if (w[i] == "Loop" && i + 1 < w.size())
        {
            if (!IsInteger(w[i + 1]))
            {
                info.errors.push_back("bad Loop target");
            }
            else
            {
                loopTargets.push_back(std::stoi(w[i + 1]));
            }
            commands.push_back("Loop");
            i += 2;
        }
        else if (w[i] == "End")
        {
            commands.push_back("End");
            ++i;
        }
        else
        {
            info.errors.push_back("unknown or incomplete command " + w[i]);
            ++i;
        }
    }
    if (commands.empty() || commands.front() != "PlayFrame")
    {
        info.errors.push_back("does not start with PlayFrame");
    }
    if (commands.empty() || (commands.back() != "Loop" && commands.back() != "End"))
    {
        info.errors.push_back("does not end with Loop or End");
    }
    for (int target : loopTargets)
    {
        if (target < 0 || size_t(target) >= commands.size() || commands[size_t(target)] != "PlayFrame")
        {
            info.errors.push_back("Loop does not go to a PlayFrame");
        }
    }
    return info;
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
    std::vector<std::string> all = SpriteFiles;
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
    for (const std::string& path : SpriteFiles)
    {
        SCOPED_TRACE(path);
        const SpriteInfo s = ReadSprite(path);
        EXPECT_TRUE(s.errors.empty()) << s.errors.front();
        ASSERT_TRUE(fs::is_regular_file(Root / s.image)) << s.image;
        const ImageSize sheet = Decode(Root / s.image);
        ASSERT_TRUE(sheet.ok);
        EXPECT_GT(s.frameW, 0);
        EXPECT_GT(s.drawW, 0);
        for (const auto& f : s.frames)
        {
            EXPECT_LE(f.first + s.frameW, sheet.width);
            EXPECT_LE(f.second + s.frameH, sheet.height);
        }
        for (const std::string& anim : s.anims)
        {
            SCOPED_TRACE(anim);
            ASSERT_EQ(fs::path(anim).extension(), ".anm");
            ASSERT_TRUE(fs::is_regular_file(Root / anim));
            const AnimInfo a = ReadAnim(anim);
            EXPECT_TRUE(a.errors.empty()) << a.errors.front();
            for (int frame : a.frames)
            {
                EXPECT_GE(frame, 0);
                EXPECT_LT(size_t(frame), s.frames.size());
            }
        }
    }
}

TEST(AssetFiles, DefaultAnimationShowsOnlyFrameZero)
{
    const AnimInfo a = ReadAnim("assets/Animation/none.anm");
    EXPECT_TRUE(a.errors.empty());
    ASSERT_FALSE(a.frames.empty());
    for (int f : a.frames)
    {
        EXPECT_EQ(f, 0);
    }
}

TEST(AssetFiles, TovrinSpritesShareOneSizeAndHoldThreeFacings)
{
    const SpriteInfo idle = ReadSprite("Assets/Sprite/PlayerIdle.spt");
    // Drawn at 5 x the idle draw size: about 120 to 170 units tall.
    EXPECT_GE(idle.drawH * 5, 120);
    EXPECT_LE(idle.drawH * 5, 170);
    const struct
    {
        const char* path;
        int collisionRects;
    } tovrinSprites[] = {{"Assets/Sprite/PlayerIdle.spt", 1},
                         {"Assets/Sprite/PlayerWalk.spt", 0},
                         {"Assets/Sprite/PlayerAttack.spt", 0}};
    for (const auto& [p, collisionRects] : tovrinSprites)
    {
        const SpriteInfo s = ReadSprite(p);
        EXPECT_EQ(s.anims.size(), 3u) << p;
        EXPECT_EQ(s.frameW, idle.frameW) << p;
        EXPECT_EQ(s.frameH, idle.frameH) << p;
        EXPECT_EQ(s.drawW, idle.drawW) << p;
        EXPECT_EQ(s.drawH, idle.drawH) << p;
        EXPECT_EQ(s.collisionRects, collisionRects) << p;
    }
    EXPECT_EQ(ReadSprite("Assets/Sprite/VelmIdle.spt").collisionRects, 1);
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
