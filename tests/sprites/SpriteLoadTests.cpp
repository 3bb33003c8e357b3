/*
 * Checks how a sprite info file becomes a Sprite: the frames, sizes, animations and collision
 * rectangles it yields, the lines it logs and the faults that throw. One table of cases runs
 * through two tests, a plain Load and a pair of LoadShared calls that must agree with it. Other
 * tests give Load an owner, unreadable files or faulty animations, and the SpriteInfo tests feed
 * text straight to the reader, with no sheet on disk. Log lines are compared whole and in order,
 * so the watcher starts just before the load and is emptied by each TakeErrors.
 */
#include "tests/sprites/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

#include "engine/DataFile.h"
#include "objects/GameObject.h"
#include "objects/RectCollision.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteInfo.h"
#include "sprites/WordReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

using Orvane::ivec2;
using Orvane::Sprite;

namespace
{

const VelmTest::Pixel white{255, 255, 255, 255};

// "@" in a case stands for the sprite info file's path, "%" for the test's folder.
std::string Fill(const std::string& text, const std::string& sprite, const std::string& folder)
{
    return VelmTest::ReplaceAll(VelmTest::ReplaceAll(text, "@", sprite), "%", folder);
}

// One sprite file and what must come of it. The same expectations serve both Load and LoadShared,
// so a case must not depend on which of them reads it.
struct SptCase
{
    const char* name;
    const char* commands; // what follows the image path
    std::vector<ivec2> frames;
    ivec2 frameSize;
    // Follows the last FrameSize unless a DrawFrameSize comes after it.
    ivec2 drawFrameSize;
    // Never 0 in the table: a sprite file without an Anim command still ends up with one
    // animation.
    int animations;
    std::vector<std::string> errors;
    // Has a default so that only the byte order mark cases need to give it.
    std::string mark = ""; // what the file starts with, before the image path
};

// What an editor may put at the start of a UTF-8 file.
const std::string byteOrderMark = "\xEF\xBB\xBF";

void PrintTo(const SptCase& c, std::ostream* out)
{
    *out << c.name;
}

class SptFile : public testing::TestWithParam<SptCase>
{
protected:
    // Writes the case's sprite file beside a white sheet and the animation files the cases
    // name; returns the sprite file's path.
    std::filesystem::path WriteCase(const SptCase& c)
    {
        VelmTest::EnsureShaders();
        // Four frames of 32 fit across the 128 texels, and NumFramesThenFrame finds its second row
        // at y 32.
        const auto sheet = VelmTest::WriteSheet(dir, "sheet.png", 128, 64, [](int, int) { return white; });
        dir.Write("two.anm", "PlayFrame 0 0.1 PlayFrame 1 0.1 Loop 0");
        // Frame 9 stands here twice so that FramesTheSheetLacksAreNamed can show it is reported
        // once; -1 checks the range's lower side.
        dir.Write("far.anm", "PlayFrame 9 0.1 PlayFrame -1 0.1 PlayFrame 9 0.1 End");
        // The unknown word sits between two good commands, so the animation still loads and leaves
        // exactly one line in the log.
        dir.Write("jump.anm", "PlayFrame 0 0.1 Jump Loop 0");
        dir.Write("marked.anm", byteOrderMark + "PlayFrame 0 0.1 Loop 0");
        // The path is worked out before the file is written because Fill may have to put it into
        // the file's own text.
        const auto path = dir.Path() / "case.spt";
        dir.Write("case.spt",
                  c.mark + sheet.generic_string() + "\n" + Fill(c.commands, path.generic_string(), folder));
        return path;
    }

    // Must be declared before folder, which is initialised from it; members are built in the order
    // they are declared.
    VelmTest::TempDir dir;
    const std::string folder = dir.Path().generic_string();
};

TEST_P(SptFile, BuildsTheSpriteItDescribes)
{
    const SptCase& c = GetParam();
    const auto path = WriteCase(c);
    // Starts after the files are written and before the load, so the list holds only what loading
    // logs.
    VelmTest::TraceTail trace;

    Sprite sprite;
    sprite.Load(path);

    EXPECT_EQ(sprite.GetFrames(), c.frames);
    EXPECT_EQ(sprite.GetFrameSize(), c.frameSize);
    EXPECT_EQ(sprite.GetDrawFrameSize(), c.drawFrameSize);
    EXPECT_EQ(sprite.AnimationCount(), c.animations);
    std::vector<std::string> errors;
    // The expected lines get the same substitution as the file's text, since the temporary paths
    // are known only at run time.
    for (const auto& error : c.errors)
        errors.push_back(Fill(error, path.generic_string(), folder));
    EXPECT_EQ(trace.TakeErrors(), errors);
}

// The run's kept copy of the files: each load builds the same sprite and writes the same
// lines as a fresh read, and only the first load of a file reads it.
TEST_P(SptFile, KeptCopyBuildsTheSameSpriteEachTimeFromOneRead)
{
    const SptCase& c = GetParam();
    const auto path = WriteCase(c);
    // Filled in once, before the loop, because both loads have to log this same list.
    std::vector<std::string> errors;
    for (const auto& error : c.errors)
        errors.push_back(Fill(error, path.generic_string(), folder));
    VelmTest::TraceTail trace;

    // After each pass the file is overwritten with FrameSize 1 1, a size no case expects. If the
    // second load read the disk again, its frame size would be wrong and the open count would
    // rise.
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE(load == 0 ? "first load" : "second load");
        // Taken just before the load, so a difference afterwards can only come from the load
        // itself.
        const std::uint64_t opened = Orvane::DataFile::OpenCount();
        Sprite sprite;
        sprite.LoadShared(path);
        EXPECT_EQ(sprite.GetFrames(), c.frames);
        EXPECT_EQ(sprite.GetFrameSize(), c.frameSize);
        EXPECT_EQ(sprite.GetDrawFrameSize(), c.drawFrameSize);
        EXPECT_EQ(sprite.AnimationCount(), c.animations);
        EXPECT_EQ(trace.TakeErrors(), errors);
        // Only the second load is held to zero opens; the first has to read its files. On failure
        // the message names the file opened last.
        if (load == 1)
        {
            EXPECT_EQ(Orvane::DataFile::OpenCount(), opened) << Orvane::DataFile::LastOpened();
        }
        // Changing the file on disk changes nothing for the rest of the run.
        dir.Write("case.spt", (dir.Path() / "sheet.png").generic_string() + " FrameSize 1 1");
    }
}

const std::string nullOwner = "Trying to add collision to a nullobject";

// Commands act in file order. NumFrames appends frames side by side from x 0 with the width known
// at that moment: width 32 and count 4 give x 0, 32, 64, 96, but before any FrameSize the width is
// 0 and all land on {0, 0}. A negative count adds none, and a file that adds no frame still gets
// one at {0, 0}. FrameSize also sets the draw size, so it undoes an earlier DrawFrameSize. A bad
// number takes its whole command with it, while the words after an unknown keyword are each
// reported on their own.
INSTANTIATE_TEST_SUITE_P(
    SptFiles, SptFile,
    testing::Values(SptCase{"FrameSizeThenNumFrames",
                            "FrameSize 32 32\nNumFrames 4\n",
                            {{0, 0}, {32, 0}, {64, 0}, {96, 0}},
                            {32, 32},
                            {32, 32},
                            1,
                            {}},
                    SptCase{"DrawFrameSizeBeforeFrameSize",
                            "DrawFrameSize 64 64 FrameSize 32 32",
                            {{0, 0}},
                            {32, 32},
                            {32, 32},
                            1,
                            {}},
                    SptCase{"DrawFrameSizeAfterFrameSize",
                            "FrameSize 32 32 DrawFrameSize 64 64",
                            {{0, 0}},
                            {32, 32},
                            {64, 64},
                            1,
                            {}},
                    SptCase{"NumFramesThenFrame",
                            "FrameSize 16 8 NumFrames 2 Frame 0 32",
                            {{0, 0}, {16, 0}, {0, 32}},
                            {16, 8},
                            {16, 8},
                            1,
                            {}},
                    SptCase{"NumFramesBeforeFrameSizeUsesWidthZero",
                            "NumFrames 2 FrameSize 16 8 NumFrames -3",
                            {{0, 0}, {0, 0}},
                            {16, 8},
                            {16, 8},
                            1,
                            {}},
                    SptCase{"ImagePathAlone", "", {{0, 0}}, {0, 0}, {0, 0}, 1, {}},
                    SptCase{"AnimationsAndHotSpots",
                            "FrameSize 8 8 NumFrames 2 HotSpot 1 2 Anim %/two.anm Anim %/two.anm",
                            {{0, 0}, {8, 0}},
                            {8, 8},
                            {8, 8},
                            2,
                            {}},
                    SptCase{"UnknownKeywordThenNumber",
                            "Colour 3 FrameSize 8 8",
                            {{0, 0}},
                            {8, 8},
                            {8, 8},
                            1,
                            {"Unknown spt command Colour", "Unknown spt command 3"}},
                    SptCase{
                        "KeywordsMatchWithCase",
                        "framesize 8 8",
                        {{0, 0}},
                        {0, 0},
                        {0, 0},
                        1,
                        {"Unknown spt command framesize", "Unknown spt command 8", "Unknown spt command 8"}},
                    SptCase{"BadNumberDropsItsCommandOnly",
                            "FrameSize 3x2 32 DrawFrameSize 1.5 2 NumFrames 2",
                            {{0, 0}, {0, 0}},
                            {0, 0},
                            {0, 0},
                            1,
                            {"Bad number 3x2 for FrameSize in @", "Bad number 1.5 for DrawFrameSize in @"}},
                    SptCase{"FileEndingInsideACommand",
                            "FrameSize 32 32 NumFrames",
                            {{0, 0}},
                            {32, 32},
                            {32, 32},
                            1,
                            {"Missing argument for NumFrames in @"}},
                    SptCase{"CollisionWithoutOwner",
                            "CollisionRect -0.4 -0.4 0.4 0.4 OptionalCollision 0 FrameSize 4 4",
                            {{0, 0}},
                            {4, 4},
                            {4, 4},
                            1,
                            {nullOwner, nullOwner}},
                    SptCase{"FramesTheSheetLacksAreNamed",
                            "Frame 0 0 Anim %/far.anm",
                            {{0, 0}},
                            {0, 0},
                            {0, 0},
                            1,
                            {"Frame 9 of %/far.anm is not in @", "Frame -1 of %/far.anm is not in @"}},
                    // An animation file is read where its line stands, so its faults are
                    // logged between those of the lines around it.
                    SptCase{"AnimationReadAtItsLine",
                            "Colour Anim %/jump.anm Shade",
                            {{0, 0}},
                            {0, 0},
                            {0, 0},
                            1,
                            {"Unknown spt command Colour", "Unknown command Jump in anm file %/jump.anm",
                             "Unknown spt command Shade"}},
                    SptCase{"ByteOrderMarksAreSkipped",
                            "FrameSize 8 8 Anim %/marked.anm",
                            {{0, 0}},
                            {8, 8},
                            {8, 8},
                            1,
                            {},
                            byteOrderMark},
                    SptCase{"ByteOrderMarkAloneBeforeThePath",
                            "FrameSize 8 8",
                            {{0, 0}},
                            {8, 8},
                            {8, 8},
                            1,
                            {},
                            byteOrderMark + "\n"}),
    [](const testing::TestParamInfo<SptCase>& info) { return info.param.name; });

// The smallest concrete GameObject that can receive collision components. Its type and name exist
// to satisfy the base class; the checks do not look at them.
class Owner : public Orvane::GameObject
{
public:
    Owner() : GameObject({0.0f, 0.0f}, 0.0f, {1.0f, 1.0f}) {}
    Orvane::GameObjectTypes Type() override { return Orvane::GameObjectTypes::Wall; }
    std::string TypeName() override { return "Owner"; }
};

// The first case adds two rectangles and expects the one from CollisionRect, because it stands
// first in the file. The second expects the caller's rectangle moved so that its low corner is at
// zero: from {-1.5, -2} and {0.5, 2} to {0, 0} and {2, 4}.
TEST(SpriteLoad, CollisionCommandsGiveTheOwnerItsRectangleInFileOrder)
{
    const Orvane::Rect callers{{-1.5f, -2.0f}, {0.5f, 2.0f}};
    const struct
    {
        const char* commands;
        Orvane::Rect first;
        // OptionalCollision also sets the frame size, to the extent of the caller's rectangle. In
        // the first case a later FrameSize replaces it with 8 x 8; in the second it replaces the 8
        // x 8 read before it with 2 x 4.
        ivec2 frameSize;
    } cases[] = {
        {"CollisionRect -0.4 -0.4 0.4 0.4 OptionalCollision 0 FrameSize 8 8",
         {{-0.4f, -0.4f}, {0.4f, 0.4f}},
         {8, 8}},
        {"FrameSize 8 8 OptionalCollision 5", {{0.0f, 0.0f}, {2.0f, 4.0f}}, {2, 4}},
    };
    VelmTest::EnsureShaders();
    VelmTest::TempDir dir;
    const auto sheet = VelmTest::WriteSheet(dir, "sheet.png", 8, 8, [](int, int) { return white; });
    for (const auto& c : cases)
    {
        // A new owner for each case, or GetComponent could return the rectangle left by the case
        // before.
        Owner owner;
        Sprite sprite;
        VelmTest::TraceTail trace;
        sprite.Load(dir.Write("c.spt", sheet.generic_string() + " " + c.commands), &owner, callers);

        const auto* collision = owner.GetComponent<Orvane::RectCollision>();
        // The checks below go through this pointer, so the test must stop here if it is null.
        ASSERT_NE(collision, nullptr) << c.commands;
        EXPECT_EQ(collision->GetRect().point_1, c.first.point_1) << c.commands;
        EXPECT_EQ(collision->GetRect().point_2, c.first.point_2) << c.commands;
        EXPECT_EQ(collision->GetOwner(), &owner);
        EXPECT_EQ(sprite.GetFrameSize(), c.frameSize) << c.commands;
        EXPECT_EQ(sprite.GetDrawFrameSize(), c.frameSize) << c.commands;
        EXPECT_TRUE(trace.TakeErrors().empty()) << c.commands;
    }
}

// Each case must throw with exactly the given message. Apart from the fault under test the files
// are kept good where it matters, so that the message shows which check refused them.
TEST(SpriteLoad, RefusesWhatItCannotRead)
{
    VelmTest::EnsureShaders();
    VelmTest::TempDir dir;
    const auto sheet =
        VelmTest::WriteSheet(dir, "sheet.png", 8, 8, [](int, int) { return white; }).generic_string();
    const auto good = dir.Write("good.anm", "PlayFrame 0 0.1 Loop 0").generic_string();
    // In place of a file: what is no regular file, and names cut short at a zero byte.
    const auto folder = dir.Path() / "folder";
    std::filesystem::create_directory(folder);
    const auto fifo = dir.Path() / "fifo";
    // A plain open for reading would wait for a writer that never comes, so a reader that does not
    // look at the kind of file first would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const auto zero = dir.Path() / "zero";
    // Reading this to its end would never finish, because the device supplies zero bytes without
    // limit.
    std::filesystem::create_symlink("/dev/zero", zero);
    // The length has to be given: built from the literal alone, the string would stop at the zero
    // byte and be empty.
    const std::string nul("\0", 1);

    const auto upper = dir.Write("upper.SPT", "sheet.png");
    // No fallback animation in this folder either: the sheet is read before it.
    const auto noImage = dir.Write("noimage.spt", "missing.png");
    // Both names are missing and the animation is the one reported: Anim files are read while the
    // commands are, before the sheet.
    const auto noAnim = dir.Write("noanim.spt", "missing.png Anim missing.anm");
    const auto missing = dir.Path() / "missing.spt";
    // Holds only white space, so the reader meets the end of the file while looking for the image
    // path.
    const auto blank = dir.Write("blank.spt", " \n\t");
    // Not const, because the loop below adds three more cases for each of the folder, the pipe and
    // the device.
    std::vector<VelmTest::RefusedFile> cases = {
        {upper, "Bad Filetype.  " + upper.generic_string() + " not a sprite info file (.spt)"},
        {missing, "Failed to load " + missing.generic_string()},
        {noImage, "Failed to load image missing.png (named in " + noImage.generic_string() + ")"},
        {noAnim, "Failed to load missing.anm"},
        // The names up to the zero byte are files that load; the messages show the whole name.
        {dir.Write("nulimage.spt", sheet + nul + "x"), "Failed to load image " + sheet + "\\x00x (named in " +
                                                           (dir.Path() / "nulimage.spt").generic_string() +
                                                           ")"},
        {dir.Write("nulanim.spt", sheet + " Anim " + good + nul + ".anm"),
         "Failed to load " + good + "\\x00.anm"},
        // A file that names no sheet, and one that is no text at all: the message says which
        // sprite file named the escaped bytes.
        {blank, "Failed to load image (no image path in " + blank.generic_string() + ")"},
        {dir.Write("picture.spt", "\x89PNG\r\n\x1a\n"),
         "Failed to load image \\x89PNG (named in " + (dir.Path() / "picture.spt").generic_string() + ")"},
    };
    // Each one is tried in the three places a name can stand: as the sprite file, as an animation
    // and as the image.
    for (const auto& other : {folder, fifo, zero})
    {
        // The links give each target the right extension, so the check on the name passes and the
        // refusal has to come from what the link leads to.
        const auto asSprite = other.generic_string() + ".spt";
        const auto asAnimation = other.generic_string() + ".anm";
        std::filesystem::create_symlink(other, asSprite);
        std::filesystem::create_symlink(other, asAnimation);
        cases.push_back({asSprite, "Failed to load " + asSprite});
        // The sheet named here is a good one, which leaves the animation as the only thing to
        // refuse.
        cases.push_back({dir.Write(other.filename().string() + "anim.spt", sheet + " Anim " + asAnimation),
                         "Failed to load " + asAnimation});
        // An image path needs no particular extension, so the target is named directly. The
        // animation is good, which leaves the image as the only fault.
        const auto namingIt =
            dir.Write(other.filename().string() + "image.spt", other.generic_string() + " Anim " + good);
        cases.push_back({namingIt, "Failed to load image " + other.generic_string() + " (named in " +
                                       namingIt.generic_string() + ")"});
    }
    // The cases name missing.png and missing.anm without a folder, so they are looked up in the
    // working directory. Moving to the test's own folder makes sure that neither is there,
    // whatever directory the tests were started from.
    VelmTest::WorkingDirectory away(dir.Path());
    for (const auto& c : cases)
        VelmTest::ExpectRuntimeError([&] { Sprite().Load(c.path); }, c.message);
}

// Each frame an animation lacks is one line, up to the same bound as a file's other faults.
TEST(SpriteLoad, MissingFramesAreReportedUpToTheErrorBound)
{
    VelmTest::EnsureShaders();
    VelmTest::TempDir dir;
    const auto sheet =
        VelmTest::WriteSheet(dir, "sheet.png", 8, 8, [](int, int) { return white; }).generic_string();
    std::string commands;
    // The sheet has only frame 0, so frames 1 to 150 are all missing. Frame 1 comes back after
    // each of them, yet must be reported once: if repeats were counted, the hundredth line would
    // not name frame 100 and more than 50 lines would be left out.
    for (int frame = 1; frame <= 150; ++frame)
        commands += "PlayFrame " + std::to_string(frame) + " 0.1 PlayFrame 1 0.1\n";
    const auto anm = dir.Write("many.anm", commands + "Loop 0\n").generic_string();
    const auto spt = dir.Write("c.spt", sheet + " Anim " + anm);
    VelmTest::TraceTail trace;
    // The sprite is a temporary, as only the log matters here. Missing frames do not make the load
    // throw.
    Sprite().Load(spt);
    const std::vector<std::string> errors = trace.TakeErrors();
    // 100 lines and the closing count; the indexing below relies on this size.
    ASSERT_EQ(errors.size(), Orvane::WordReader::maxErrors + 1);
    EXPECT_EQ(errors.front(), "Frame 1 of " + anm + " is not in " + spt.generic_string());
    EXPECT_EQ(errors[Orvane::WordReader::maxErrors - 1],
              "Frame 100 of " + anm + " is not in " + spt.generic_string());
    EXPECT_EQ(errors.back(), "50 more error lines for " + anm + " left out");
}

// A fatal fault stops the load at its line: what the file says after it is never logged.
TEST(SpriteLoad, MissingAnimationStopsTheLoadAtItsLine)
{
    VelmTest::EnsureShaders();
    VelmTest::TempDir dir;
    const auto sheet =
        VelmTest::WriteSheet(dir, "sheet.png", 8, 8, [](int, int) { return white; }).generic_string();
    // The two unknown words stand on either side of the missing animation, so the log shows how
    // far the reader came.
    const auto spt = dir.Write("c.spt", sheet + " Colour Anim missing.anm Shade");
    VelmTest::TraceTail trace;
    VelmTest::ExpectRuntimeError([&] { Sprite().Load(spt); }, "Failed to load missing.anm");
    // Colour is logged although the load then throws, so lines are not held back until a load
    // succeeds.
    EXPECT_EQ(trace.TakeErrors(), std::vector<std::string>{"Unknown spt command Colour"});
}

// A stray digit must not make the reader allocate gigabytes or overflow a texel position.
TEST(SpriteInfo, HugeFrameCountsStopAtTheFrameLimit)
{
    const struct
    {
        const char* text;
        std::size_t frames;
        // At the limit of 4096 frames and width 1 the last x is 4095. It also shows that the later
        // Frame 5 5 was not added, since it would be the last one.
        ivec2 last;
        std::vector<std::string> errors;
    } cases[] = {
        {"s.png FrameSize 1 1 NumFrames 2000000000 Frame 5 5",
         Orvane::SpriteInfo::maxFrames,
         {Orvane::SpriteInfo::maxFrames - 1, 0},
         {"NumFrames 2000000000 goes past 4096 frames in f.spt", "Frame goes past 4096 frames in f.spt"}},
        {"s.png FrameSize 1073741824 1 NumFrames 3",
         2,
         {1073741824, 0},
         {"NumFrames 3 runs past the texel coordinates in f.spt"}},
        {"s.png FrameSize -2147483648 1 NumFrames 2", 2, {-2147483647 - 1, 0}, {}},
    };
    for (const auto& c : cases)
    {
        std::istringstream text(c.text);
        // The name serves only for the messages, and s.png is never opened: reading the text and
        // loading the sheet are separate steps. The false says there is no owner, which no command
        // here needs.
        const auto info = Orvane::SpriteInfo::Read(text, "f.spt", false, {});
        EXPECT_EQ(info.frames.size(), c.frames) << c.text;
        EXPECT_EQ(info.frames.back(), c.last) << c.text;
        EXPECT_EQ(info.errors, c.errors) << c.text;
    }
}

std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// Files of millions of lines must neither take the memory nor flood the log: rectangles
// stop at their cap with one line, and error lines at their bound with one line more.
TEST(SpriteInfo, CollisionRectanglesAndErrorLinesAreBounded)
{
    // The counts below follow from this bound of 100: 250 faults leave 150 over, and 5001 unknown
    // words leave 4901.
    const std::size_t bound = Orvane::WordReader::maxErrors;
    // The first case asks for 70 + 1 + 10 = 81 rectangles: 64 are kept and the other 17 share a
    // single line. Without an owner each CollisionRect is a fault of its own, so there it is the
    // bound on error lines that applies. Unprintable bytes are shown escaped, as \x1B for the
    // escape character, so they cannot act on a terminal. A word of exactly maxShownWord
    // characters is quoted whole, without the mark that says it was cut.
    const struct
    {
        const char* what;
        std::string text;
        // Passed on to the reader, which keeps no rectangle when it is false.
        bool hasOwner;
        std::size_t rects;
        // Only the start of the list; together with the count and the last line it pins down long
        // lists without spelling them out.
        std::vector<std::string> firstErrors;
        std::size_t errorCount;
        std::string lastError;
    } cases[] = {
        {"rectangles past the cap",
         "s.png " + Repeat("CollisionRect 0 0 1 1\n", 70) + "OptionalCollision 1\n" +
             Repeat("CollisionRect 0 0 1 1\n", 10),
         true,
         Orvane::SpriteInfo::maxCollisionRects,
         {"CollisionRect goes past 64 collision rectangles in f.spt"},
         1,
         "CollisionRect goes past 64 collision rectangles in f.spt"},
        {"rectangles without an owner",
         "s.png " + Repeat("CollisionRect 0 0 1 1\n", 250),
         false,
         0,
         {"Trying to add collision to a nullobject"},
         bound + 1,
         "150 more error lines for f.spt left out"},
        {"unknown words",
         "s.png " + Repeat("Hue ", 5000) + "Hue\xff",
         true,
         0,
         {"Unknown spt command Hue"},
         bound + 1,
         "4901 more error lines for f.spt left out"},
        {"bytes that are no text",
         "s.png \x1b[2J Frame \x80 1",
         true,
         0,
         {"Unknown spt command \\x1B[2J", "Bad number \\x80 for Frame in f.spt"},
         2,
         "Bad number \\x80 for Frame in f.spt"},
        // A huge word is quoted cut, and the cut said: one line, not megabytes.
        {"a word of ten megabytes",
         "s.png Frame 1 " + std::string(10 << 20, '7') + " " + std::string(10 << 20, 'w'),
         true,
         0,
         {"Bad number " + std::string(Orvane::maxShownWord, '7') + "... (cut) for Frame in f.spt",
          "Unknown spt command " + std::string(Orvane::maxShownWord, 'w') + "... (cut)"},
         2,
         "Unknown spt command " + std::string(Orvane::maxShownWord, 'w') + "... (cut)"},
        {"a word as long as a quote may be",
         "s.png " + std::string(Orvane::maxShownWord, 'w'),
         true,
         0,
         {"Unknown spt command " + std::string(Orvane::maxShownWord, 'w')},
         1,
         "Unknown spt command " + std::string(Orvane::maxShownWord, 'w')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::istringstream text(c.text);
        // The last argument is the caller's rectangle, which OptionalCollision uses.
        const auto info = Orvane::SpriteInfo::Read(text, "f.spt", c.hasOwner, {{0, 0}, {1, 1}});
        EXPECT_EQ(info.collisionRects.size(), c.rects);
        // Must stop the test on a wrong count: the next check copies the first firstErrors.size()
        // lines, and a shorter list would send it past the end.
        ASSERT_EQ(info.errors.size(), c.errorCount);
        EXPECT_EQ(std::vector<std::string>(info.errors.begin(), info.errors.begin() + c.firstErrors.size()),
                  c.firstErrors);
        EXPECT_EQ(info.errors.back(), c.lastError);
    }
}

} // namespace
