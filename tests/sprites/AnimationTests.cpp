/*
 * Plays small .anm texts through Animation and checks the frame shown and the error lines written
 * to the trace. Playback is driven by a table: each case writes its text to a temporary folder,
 * loads it, updates it in equal time steps and compares both lists. The single tests that follow
 * cover line breaks, Reset, copying and refused files. The last one skips Animation and reads a
 * script straight from a stream, to count commands and errors.
 */
#include "tests/sprites/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

#include "sprites/Animation.h"
#include "sprites/AnimationScript.h"
#include "sprites/WordReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

using Orvane::Animation;

namespace
{

// Error texts name the file as "@"; the test puts the real path in.
std::vector<std::string> WithPath(std::vector<std::string> lines, const std::string& path)
{
    // The list came in by value, so the case's own texts keep their "@" marks.
    for (auto& line : lines)
        line = VelmTest::ReplaceAll(line, "@", path);
    return lines;
}

// One file's text with the time step to play it at and what must come of it. The length of
// `frames` also sets how long it plays: seven entries mean six updates.
struct PlaybackCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // The text of the file, not its path.
    const char* file;
    float dt;
    std::vector<int> frames; // shown before the first update, then after each update
    // In the order written: faults found on loading come before those met while playing.
    std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const PlaybackCase& c, std::ostream* out)
{
    *out << c.name;
}

class Playback : public testing::TestWithParam<PlaybackCase>
{
};

TEST_P(Playback, ShowsFramesAndReportsFaults)
{
    const PlaybackCase& c = GetParam();
    VelmTest::TempDir dir;
    const auto path = dir.Write("case.anm", c.file);
    // Stands before the Animation because the constructor already reports faults, and those are
    // expected too.
    VelmTest::TraceTail trace;

    Animation animation(path);
    std::vector<int> shown{animation.GetDisplayFrame()};
    // Starts at 1 since frames[0] was compared with the frame shown before any update.
    for (std::size_t i = 1; i < c.frames.size(); ++i)
    {
        animation.Update(c.dt);
        shown.push_back(animation.GetDisplayFrame());
    }

    EXPECT_EQ(shown, c.frames);
    EXPECT_EQ(trace.TakeErrors(), WithPath(c.errors, path.generic_string()));
}

// Reported during play each time such a Loop is reached, so a case lists it once per pass. It
// names no file and goes through WithPath unchanged.
const std::string loopFault = "Loop does not go to PlayFrame";

// In TwoFrameLoop the time goes 0.06, then 0.12 > 0.1, so the second update shows frame 1 and
// starts again from zero. Loop's number is an index into the commands kept, not a frame: in
// LoopOntoEndRestarts index 3 is the End itself, and in LoopJustPastTheListRestarts a list of
// three has no index 3. A command dropped for a bad number takes up no index, so
// BadNumberDropsItsCommand ends as PlayFrame 1 and a Loop 0 back to it.
INSTANTIATE_TEST_SUITE_P(
    AnmFiles, Playback,
    testing::Values(
        // A frame changes on the update at which its time first exceeds its duration, and
        // that update's excess is dropped.
        PlaybackCase{
            "TwoFrameLoop", "PlayFrame 0 0.1\nPlayFrame 1 0.1\nLoop 0\n", 0.06f, {0, 0, 1, 1, 0, 0, 1}, {}},
        PlaybackCase{
            "EndHoldsItsFrame", "PlayFrame 1 0.1 PlayFrame 2 0.1 End", 0.06f, {1, 1, 2, 2, 2, 2, 2}, {}},
        PlaybackCase{"TenSecondsMoveOneFrame",
                     "PlayFrame 0 0.1 PlayFrame 1 0.1 PlayFrame 2 0.1 Loop 0",
                     10.0f,
                     {0, 1, 2, 0, 1},
                     {}},
        PlaybackCase{
            "EqualTimeDoesNotAdvance", "PlayFrame 0 0.5 PlayFrame 1 0.5 Loop 0", 0.25f, {0, 0, 0, 1}, {}},
        PlaybackCase{"LoopOntoEndRestarts",
                     "PlayFrame 0 0.1 PlayFrame 1 0.1 Loop 3 End",
                     0.2f,
                     {0, 1, 0, 1, 0},
                     {loopFault, loopFault}},
        PlaybackCase{
            "LoopOntoLoopRestarts", "PlayFrame 3 0.1 Loop 1", 0.2f, {3, 3, 3}, {loopFault, loopFault}},
        PlaybackCase{"LoopPastTheListRestarts",
                     "PlayFrame 0 0.1 PlayFrame 1 0.1 Loop 7",
                     0.2f,
                     {0, 1, 0},
                     {"Loop 7 goes past the end of anm file @", loopFault}},
        PlaybackCase{"LoopJustPastTheListRestarts",
                     "PlayFrame 0 0.1 PlayFrame 1 0.1 Loop 3",
                     0.2f,
                     {0, 1, 0},
                     {"Loop 3 goes past the end of anm file @", loopFault}},
        PlaybackCase{"NoCommandShowsFrameZero", "\n", 1.0f, {0, 0}, {"No command in anm file @"}},
        PlaybackCase{"FirstCommandNotPlayFrameShowsFrameZero",
                     "Loop 0 PlayFrame 3 0.1 Loop 1",
                     1.0f,
                     {0, 0, 0},
                     {"First command is not a PlayFrame in anm file @"}},
        PlaybackCase{"LastPlayFrameIsHeld",
                     "PlayFrame 4 0.1 PlayFrame 5 0.1",
                     0.2f,
                     {4, 5, 5, 5},
                     {"No Loop or End after the last PlayFrame in anm file @"}},
        PlaybackCase{"UnknownWordsAreReportedOneByOne",
                     "PlayFrame 0 0.1 Frame 1 Loop 0",
                     0.06f,
                     {0, 0},
                     {"Unknown command Frame in anm file @", "Unknown command 1 in anm file @"}},
        PlaybackCase{"BadNumberDropsItsCommand",
                     "PlayFrame x 0.1 PlayFrame 1 1e-1 PlayFrame 2 0.1O Loop 0",
                     0.2f,
                     {1, 1, 1},
                     {"Bad number x for PlayFrame in @", "Bad number 0.1O for PlayFrame in @"}},
        PlaybackCase{
            "FileEndingInsideACommand",
            "PlayFrame 0 0.1 Loop",
            0.2f,
            {0, 0},
            {"Missing argument for Loop in @", "No Loop or End after the last PlayFrame in anm file @"}}),
    [](const testing::TestParamInfo<PlaybackCase>& info) { return info.param.name; });

// Words may be parted by either kind of line break, and the blank end of the text must neither
// repeat the last command nor count as a fault.
TEST(Animation, FileEndingInALineBreakHoldsExactlyItsCommands)
{
    VelmTest::TempDir dir;
    VelmTest::TraceTail trace;
    Animation animation(dir.Write("a.anm", "PlayFrame 0 0.1\r\nPlayFrame 1 0.1\nEnd\n\n"));
    ASSERT_EQ(animation.GetCommands().size(), 3u);
    EXPECT_EQ(animation.GetCommands()[2]->Type(), Animation::CommandType::End);
    EXPECT_TRUE(trace.TakeErrors().empty());
}

TEST(Animation, ResetAfterEndPlaysAgainFromTheFirstFrameWithNoTimeSpent)
{
    VelmTest::TempDir dir;
    Animation animation(dir.Write("a.anm", "PlayFrame 0 0.1 PlayFrame 1 0.1 End"));
    // Each step outlasts a 0.1 s frame: the first shows frame 1, the second uses up that frame,
    // and the third comes after the end.
    for (int i = 0; i < 3; ++i)
        animation.Update(0.2f);
    ASSERT_TRUE(animation.IsEnded());

    animation.Update(0.06f);
    animation.Reset();
    EXPECT_FALSE(animation.IsEnded());
    EXPECT_EQ(animation.GetDisplayFrame(), 0);
    animation.Update(0.06f);
    animation.Reset();
    // Half a frame before each Reset: had the time stayed, this update would move on.
    animation.Update(0.06f);
    EXPECT_EQ(animation.GetDisplayFrame(), 0);
    // 0.06 + 0.06 = 0.12 since the last Reset, which exceeds 0.1, so time does add up again.
    animation.Update(0.06f);
    EXPECT_EQ(animation.GetDisplayFrame(), 1);
}

TEST(Animation, CopyGoesOnFromItsSourcesPlace)
{
    VelmTest::TempDir dir;
    Animation source(dir.Write("a.anm", "PlayFrame 0 0.1 PlayFrame 1 0.1 PlayFrame 2 0.1 End"));
    source.Update(0.2f);
    source.Update(0.06f);
    Animation copy(source);
    // The source had spent 0.06 s on frame 1. The copy takes that over and reaches 0.12, so it
    // moves to frame 2; had it started the frame afresh, it would still show 1. The source must
    // not move along.
    copy.Update(0.06f);
    EXPECT_EQ(copy.GetDisplayFrame(), 2);
    EXPECT_EQ(source.GetDisplayFrame(), 1);
}

TEST(Animation, RefusesFilesItCannotRead)
{
    VelmTest::TempDir dir;
    const auto upper = dir.Write("a.ANM", "PlayFrame 0 1 End");
    const auto missing = dir.Path() / "missing.anm";
    // a.ANM exists and holds good commands, so only the case of its ending can refuse it. a.spt
    // was never written, yet the message is about its type: the ending is checked before the file
    // is opened. missing.anm passes that check and fails on opening.
    const VelmTest::RefusedFile cases[] = {
        {upper, "Bad Filetype.  " + upper.generic_string() + " not a sprite info file (.anm)"},
        {dir.Path() / "a.spt",
         "Bad Filetype.  " + (dir.Path() / "a.spt").generic_string() + " not a sprite info file (.anm)"},
        {missing, "Failed to load " + missing.generic_string()},
    };
    for (const auto& c : cases)
        VelmTest::ExpectRuntimeError([&] { Animation{c.path}; }, c.message);
}

// The faults found after reading (here Loops past the end) count towards the
// same bound as the words: one file never writes more than maxErrors lines and a count.
TEST(AnimationScript, ErrorLinesStopAtTheBoundWithACount)
{
    std::string text = "PlayFrame 0 0.1 Tint\n";
    for (int i = 0; i < 300; ++i)
        text += "Loop 999\n";
    std::istringstream words(text);
    const auto script = Orvane::AnimationScript::Read(words, "f.anm");
    // The PlayFrame and all 300 Loops; a Loop past the end is reported but kept, while the unknown
    // Tint yields no command.
    EXPECT_EQ(script.commands.size(), 301u);
    ASSERT_EQ(script.errors.size(), Orvane::WordReader::maxErrors + 1);
    EXPECT_EQ(script.errors[0], "Unknown command Tint in anm file f.anm");
    EXPECT_EQ(script.errors[1], "Loop 999 goes past the end of anm file f.anm");
    // One unknown word and 300 Loops make 301 faults; with 100 lines written in full, 201 are left
    // for the count.
    EXPECT_EQ(script.errors.back(), "201 more error lines for f.anm left out");
}

} // namespace
