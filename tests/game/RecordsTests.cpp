// The player's records: the file, read and written as the settings file is, what a run
// makes of them, and the end screen that shows them with the run's figures.
#include "support/GameSupport.h"
#include "support/TestSupport.h"

#include "engine/Engine.h"
#include "game/EndFigures.h"
#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/Records.h"
#include "game/Timer.h"
#include "game/Tovrin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Orvane::Engine;
using namespace VelmTest;

const Records kept{42.5f, 31};

TEST(RecordsFile, ADamagedLineCostsOnlyItsOwnRecord)
{
    struct Case
    {
        const char* what;
        std::string text;
        Records expected;
        const char* says; // in the problem line; "" for none
    };
    const Case cases[] = {
        {"as the game writes it", RecordsFile::Text(kept), kept, ""},
        {"no file yet: nothing kept", "", {}, ""},
        {"a time that is no number",
         "[records]\nbest_time = long\nmost_slimes = 31\n",
         {0.0f, 31},
         "line 2: best_time = long is no time in seconds"},
        {"a negative count",
         "[records]\nbest_time = 42.5\nmost_slimes = -4\n",
         {42.5f, 0},
         "line 3: most_slimes = -4 is no count of slimes"},
        {"a time no match lasts", "[records]\nbest_time = 1e30\nmost_slimes = 31\n", {0.0f, 31}, "line 2"},
        {"not a number at all", "[records]\nbest_time = nan\n", {}, "line 2"},
        {"binary bytes in a line",
         "[records]\nbest_time = 42.5\n" + std::string("most\0\0", 6) + "\n",
         {42.5f, 0},
         "line 3: binary bytes"},
        {"an unknown record",
         "[records]\nfastest = 1\nmost_slimes = 31\n",
         {0.0f, 31},
         "line 2: unknown record records.fastest"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VelmTest::TempDir dir;
        const fs::path path = dir.Write("records.ini", c.text);
        const RecordsFile::ReadResult read = RecordsFile(path.string()).Read();
        EXPECT_EQ(read.records, c.expected);
        EXPECT_TRUE(read.writable) << "a damaged file is still the game's to write";
        if (std::string(c.says).empty())
            EXPECT_EQ(read.problem, "");
        else
        {
            EXPECT_NE(read.problem.find(c.says), std::string::npos) << read.problem;
            EXPECT_NE(read.problem.find(path.string()), std::string::npos) << read.problem;
        }
    }
}

// What is no file the game could read is refused, and must never be written over: it may
// hold records the game cannot see.
TEST(RecordsFile, WhatCannotBeReadIsNotWritable)
{
    VelmTest::TempDir dir;
    const fs::path target = dir.Write("elsewhere.ini", RecordsFile::Text(kept));
    fs::create_symlink(target, dir.Path() / "link.ini");
    fs::create_directories(dir.Path() / "folder.ini");
    for (const char* name : {"link.ini", "folder.ini"})
    {
        SCOPED_TRACE(name);
        const RecordsFile::ReadResult read = RecordsFile((dir.Path() / name).string()).Read();
        EXPECT_FALSE(read.writable);
        EXPECT_EQ(read.records, Records{});
        EXPECT_NE(read.problem.find("not read"), std::string::npos) << read.problem;
    }
}

// The process is killed at each moment of a write; the file is then the old one or the new
// one, whole.
TEST(RecordsFile, AWriteStoppedAtAnyMomentLeavesAWholeFile)
{
    using Step = Orvane::SettingsFile::WriteStep;
    const Records better{55.0f, 40};
    for (const Step step : {Step::Created, Step::HalfWritten, Step::Written, Step::Flushed, Step::Renamed})
    {
        SCOPED_TRACE(static_cast<int>(step));
        VelmTest::TempDir dir;
        const RecordsFile file((dir.Path() / "velm-tovrin" / "records.ini").string());
        ASSERT_EQ(file.Write(kept), "") << "the folder is made when missing";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            file.Write(better,
                       [&](Step at)
                       {
                           if (at == step)
                               _exit(0);
                       });
            _exit(1);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const RecordsFile::ReadResult read = file.Read();
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.records, step == Step::Renamed ? better : kept);
    }
}

// Only what the run earned: a record is beaten by more, in what the end screen shows (the
// time cut to tenths), never by a tie.
TEST(Records, ARunBeatsARecordOnlyByMore)
{
    const auto run = [](float seconds, int slimes)
    {
        RunFigures figures;
        figures.timeLasted = seconds;
        figures.slimesDefeated = {slimes, 0, 0};
        return figures;
    };
    const struct
    {
        const char* what;
        RunFigures run;
        bool newTime, newSlimes;
        Records after;
    } cases[] = {
        {"shorter and fewer", run(30.0f, 10), false, false, kept},
        {"a tie in both", run(42.5f, 31), false, false, kept},
        {"longer by less than a tenth shown", run(42.58f, 31), false, false, kept},
        {"longer", run(42.61f, 20), true, false, {42.6f, 31}},
        {"more slimes", run(10.0f, 32), false, true, {42.5f, 32}},
        {"the whole minute, and more", run(60.0f, 50), true, true, {60.0f, 50}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const RecordsAfterRun after = Compare(kept, c.run);
        EXPECT_EQ(after.newBestTime, c.newTime);
        EXPECT_EQ(after.newMostSlimes, c.newSlimes);
        EXPECT_FLOAT_EQ(after.records.bestTime, c.after.bestTime);
        EXPECT_EQ(after.records.mostSlimes, c.after.mostSlimes);
    }
    const Records none;
    EXPECT_TRUE(Compare(none, run(0.05f, 0)).newBestTime == false) << "no tenth lasted, nothing earned";
}

class EndScreenRecords : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Instance().KeepRecords(true); }
    void TearDown() override
    {
        Engine::Instance().KeepRecords(false);
        std::error_code ignored;
        fs::remove(RecordsFile::DefaultPath(), ignored);
        fs::remove(fs::path(RecordsFile::DefaultPath()).parent_path(), ignored);
    }
    // A match lost after `seconds` of play, with one slime felled; the end screen comes up.
    static const EndFigures& LoseAfter(float seconds)
    {
        FreshMatch();
        Player().health = 1e9f;
        VelmTest::Run(seconds);
        Player().health = 0.0f;
        EXPECT_TRUE(VelmTest::RunUntilState("GameOver"));
        return *Orvane::GetGSComponent<EndFigures>();
    }
};

// A run that sets a best writes it; a worse run leaves the file alone and says no new best.
// The figures are the run's: time lasted, slimes, Velms, health left.
TEST_F(EndScreenRecords, ARunThatSetsABestWritesIt)
{
    ASSERT_FALSE(fs::exists(RecordsFile::DefaultPath()));
    const EndFigures& first = LoseAfter(3.0f);
    EXPECT_EQ(lastRun.TenthsLasted() / 10, 3);
    EXPECT_EQ(lastRun.healthLeft, 0.0f);
    const std::vector<std::string> records = first.RecordLines();
    EXPECT_NE(std::find(records.begin(), records.end(), "NEW BEST TIME!"), records.end());
    const RecordsFile::ReadResult written = RecordsFile(RecordsFile::DefaultPath()).Read();
    EXPECT_EQ(written.problem, "");
    EXPECT_FLOAT_EQ(written.records.bestTime, static_cast<float>(lastRun.TenthsLasted()) / 10.0f);
    const std::string text = VelmTest::ReadFile(RecordsFile::DefaultPath());

    const EndFigures& second = LoseAfter(1.0f);
    const std::vector<std::string> after = second.RecordLines();
    EXPECT_EQ(std::find(after.begin(), after.end(), "NEW BEST TIME!"), after.end());
    EXPECT_EQ(VelmTest::ReadFile(RecordsFile::DefaultPath()), text) << "nothing beaten, nothing written";
}

// A records file the game cannot read (a link) is left exactly as it is, and the log names it.
TEST_F(EndScreenRecords, AFileThatCannotBeReadIsNeverOverwritten)
{
    VelmTest::TempDir dir;
    const fs::path target = dir.Write("mine.ini", RecordsFile::Text(kept));
    fs::create_directories(fs::path(RecordsFile::DefaultPath()).parent_path());
    fs::create_symlink(target, RecordsFile::DefaultPath());
    VelmTest::TraceTail trace;
    LoseAfter(1.0f);
    EXPECT_TRUE(fs::is_symlink(RecordsFile::DefaultPath()));
    EXPECT_EQ(VelmTest::ReadFile(target), RecordsFile::Text(kept));
    bool named = false;
    for (const std::string& line : trace.Take())
        named = named || line.find("Error\tRecords " + RecordsFile::DefaultPath() + " not read") == 0;
    EXPECT_TRUE(named);
}

// Drawn over the end picture: the two boxes, their text in the font's gold.
TEST_F(EndScreenRecords, TheFiguresAreDrawnOverTheEndPicture)
{
    LoseAfter(2.0f);
    Engine::GetGameStateManager().GetGameState()->Draw();
    int gold = 0;
    for (int x = 40; x < 460; x += 2)
        for (int y = 340; y < 420; y += 2)
        {
            const VelmTest::Pixel p = VelmTest::ReadPixel(x, 899 - y);
            gold += p.r > 200 && p.g > 150 && p.b < 140 ? 1 : 0;
        }
    EXPECT_GT(gold, 50) << "no figures in the left box";
}

} // namespace
