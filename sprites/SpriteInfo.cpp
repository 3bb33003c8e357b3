/*
 * Turns the words of a sprite info file into a SpriteInfo in a single pass. The first word is the
 * image path; each later one is looked up in a table of member functions, and the one found takes
 * its own arguments from the shared WordReader and changes the description. Commands act in file
 * order, so NumFrames uses the frame width set by the lines above it. A bad word or number adds an
 * error line and reading goes on; input that ends inside a command's arguments ends the pass.
 */
#include "sprites/SpriteInfo.h"

#include "sprites/WordReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>

namespace Orvane
{

namespace
{

// One reading pass: the description being filled and the words it is filled from.
class SpriteInfoReader
{
public:
    SpriteInfoReader(std::istream& text, const std::string& path, bool hasOwner_, const Rect& optionalRect_)
        : reader(text, path, info.errors), hasOwner(hasOwner_), optionalRect(optionalRect_)
    {
    }

    // Good for one call, since it moves the description out. An empty input leaves imagePath empty
    // and still yields one frame.
    SpriteInfo Read()
    {
        reader.Next(info.imagePath);
        std::string word;
        while (reader.Next(word))
        {
            const auto command = commands.find(word);
            if (command == commands.end())
            {
                reader.Error("Unknown spt command " + ShownWord(word));
                continue;
            }
            if (!(this->*command->second)(word))
                break;
        }
        if (info.frames.empty())
            info.frames.push_back({0, 0});
        // Must come before the move: it may append the count of left-out error lines to
        // info.errors.
        reader.Finish();
        return std::move(info);
    }

private:
    // Each command reads its own arguments; false when the input ended inside them.
    using Command = bool (SpriteInfoReader::*)(const std::string& keyword);

    // Two integer arguments; nothing (but the error lines) when either is bad.
    bool Pair(const std::string& keyword, const std::function<void(ivec2)>& apply)
    {
        std::string words[2];
        if (!reader.Arguments(keyword, words, 2))
            return false;
        // Both words are converted before either is checked, so two bad numbers give two error
        // lines.
        const auto x = reader.Integer(keyword, words[0]);
        const auto y = reader.Integer(keyword, words[1]);
        if (x && y)
            apply({*x, *y});
        return true;
    }

    bool FrameSize(const std::string& keyword)
    {
        // Sets the drawn size as well, so a DrawFrameSize line has effect only when it comes after
        // this one.
        return Pair(keyword, [this](ivec2 size) { info.frameSize = info.drawFrameSize = size; });
    }

    bool DrawFrameSize(const std::string& keyword)
    {
        return Pair(keyword, [this](ivec2 size) { info.drawFrameSize = size; });
    }

    bool Frame(const std::string& keyword)
    {
        return Pair(keyword,
                    [this, &keyword](ivec2 texel) { AddFrames(keyword, 1, [texel](int) { return texel; }); });
    }

    bool HotSpot(const std::string& keyword)
    {
        return Pair(keyword, [this](ivec2 texel) { info.hotSpots.push_back(texel); });
    }

    // Lays frames side by side along the sheet's top row: with a width of 64, "NumFrames 3" adds
    // (0,0), (64,0) and (128,0). Zero or a negative count adds nothing and is not reported.
    bool NumFrames(const std::string& keyword)
    {
        std::string word;
        if (!reader.Arguments(keyword, &word, 1))
            return false;
        const auto count = reader.Integer(keyword, word);
        if (!count || *count <= 0)
            return true;
        const long long width = info.frameSize.x;
        // A row wider than the texel coordinates reach is a typing mistake as well.
        const long long farthest = width > 0 ? INT_MAX : -static_cast<long long>(INT_MIN);
        // How many multiples of width, counting 0, fit in an int. A width of 1000000000 gives
        // 2147483647 / 1000000000 + 1 = 3 frames, at 0, 1000000000 and 2000000000. With width 0
        // every frame sits at 0, so there is no limit, and the division is avoided.
        const long long reach = width == 0 ? LLONG_MAX : farthest / std::abs(width) + 1;
        AddFrames(keyword + " " + ShownWord(word), static_cast<int>(std::min<long long>(*count, reach)),
                  [width](int i) { return ivec2(static_cast<int>(i * width), 0); });
        if (*count > reach)
            reader.Error(keyword + " " + ShownWord(word) + " runs past the texel coordinates in " +
                         reader.Path());
        return true;
    }

    bool Anim(const std::string& keyword)
    {
        std::string path;
        if (!reader.Arguments(keyword, &path, 1))
            return false;
        info.animations.push_back({path, info.errors.size()});
        return true;
    }

    bool CollisionRect(const std::string& keyword)
    {
        std::string words[4];
        if (!reader.Arguments(keyword, words, 4))
            return false;
        float corners[4] = {};
        bool read = true;
        // Goes through all four words even after a bad one, so each bad number gets its own error
        // line.
        for (int i = 0; i < 4; ++i)
        {
            const auto value = reader.Number(keyword, words[i]);
            read = read && value;
            corners[i] = value.value_or(0.0f);
        }
        // Owned comes second because it writes an error line: a command with a bad number reports
        // just the number.
        if (read && Owned())
            AddCollision(keyword, Rect{{corners[0], corners[1]}, {corners[2], corners[3]}});
        return true;
    }

    bool OptionalCollision(const std::string& keyword)
    {
        std::string word;
        if (!reader.Arguments(keyword, &word, 1))
            return false;
        // The number means nothing; it is read so that a typo in it is still reported.
        if (!reader.Integer(keyword, word) || !Owned())
            return true;
        // Only the size of optionalRect is used; the rectangle itself starts at the origin. One
        // 32.5 wide and 16 high gives a collision from (0,0) to (32.5,16) and a frame size of 32
        // by 16, which later NumFrames lines then step by.
        const float w = optionalRect.Right() - optionalRect.Left();
        const float h = optionalRect.Top() - optionalRect.Bottom();
        AddCollision(keyword, Rect{{0.0f, 0.0f}, {w, h}});
        info.frameSize = info.drawFrameSize = ivec2(Truncate(w), Truncate(h));
        return true;
    }

    bool Owned()
    {
        if (!hasOwner)
            reader.Error("Trying to add collision to a nullobject");
        return hasOwner;
    }

    // Each rectangle becomes a component with a mesh of its own; past the cap the rest are
    // dropped, said once.
    void AddCollision(const std::string& keyword, const Rect& rect)
    {
        if (info.collisionRects.size() < SpriteInfo::maxCollisionRects)
            info.collisionRects.push_back(rect);
        else if (!collisionCapped)
        {
            collisionCapped = true;
            reader.Error(keyword + " goes past " + std::to_string(SpriteInfo::maxCollisionRects) +
                         " collision rectangles in " + reader.Path());
        }
    }

    // Drops the fraction, and gives 0 for anything outside the range. NaN fails both comparisons
    // and so gives 0 too. The upper test is strict because INT_MAX rounds up to 2147483648 as a
    // float, one more than an int holds.
    static int Truncate(float value)
    {
        // Converting a float beyond int's range is undefined, not merely wrong.
        if (!(value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX)))
            return 0;
        return static_cast<int>(value);
    }

    template <typename TexelOf> void AddFrames(const std::string& what, int count, TexelOf texelOf)
    {
        // Not negative, since frames grow only here and by the single fallback frame in Read. With
        // 4095 frames present, a count of 3 adds one and reports the rest as dropped.
        const int room = SpriteInfo::maxFrames - static_cast<int>(info.frames.size());
        for (int i = 0; i < std::min(count, room); ++i)
            info.frames.push_back(texelOf(i));
        if (count > room)
            reader.Error(what + " goes past " + std::to_string(SpriteInfo::maxFrames) + " frames in " +
                         reader.Path());
    }

    // Keywords match exactly, case included. A new command needs an entry here and must return
    // false only when its arguments ran out, as that stops the whole pass.
    static inline const std::map<std::string, Command> commands = {
        {"FrameSize", &SpriteInfoReader::FrameSize},
        {"DrawFrameSize", &SpriteInfoReader::DrawFrameSize},
        {"NumFrames", &SpriteInfoReader::NumFrames},
        {"Frame", &SpriteInfoReader::Frame},
        {"HotSpot", &SpriteInfoReader::HotSpot},
        {"Anim", &SpriteInfoReader::Anim},
        {"CollisionRect", &SpriteInfoReader::CollisionRect},
        {"OptionalCollision", &SpriteInfoReader::OptionalCollision},
    };

    // Declared before reader, which is constructed with a reference to info.errors; members are
    // initialised in this order.
    SpriteInfo info;
    WordReader reader;
    bool hasOwner;
    Rect optionalRect;
    bool collisionCapped = false;
};

} // namespace

SpriteInfo SpriteInfo::Read(std::istream& text, const std::string& path, bool hasOwner,
                            const Rect& optionalRect)
{
    return SpriteInfoReader(text, path, hasOwner, optionalRect).Read();
}

} // namespace Orvane
