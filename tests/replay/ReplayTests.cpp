#include "engine/MatchRecord.h"
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;
namespace fs = std::filesystem;

const fs::path binaries(VELM_BINARY_DIR);

// The lines of the n-th match in a log (from "Load GameMode" to "Unload GameMode"), without
// their time stamps and without the frame rate, which counts the wall clock.
std::vector<std::string> MatchLines(const std::string& log, int n)
{
    std::vector<std::string> lines;
    int match = -1;
    bool inside = false;
    for (const std::string& line : Lines(log))
    {
        const std::string text = line.substr(line.find('\t') + 1);
        if (text == "Event\tLoad GameMode")
            inside = ++match == n;
        if (inside && text.rfind("Event\tFPS:", 0) != 0)
            lines.push_back(text);
        if (text == "Event\tUnload GameMode")
            inside = false;
    }
    return lines;
}

std::vector<fs::path> Matches(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("match-", 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The game started on a replay in a folder of its own.
std::unique_ptr<GameProcess> Replay(const fs::path& folder, const fs::path& file)
{
    LinkDataFolders(folder);
    GameLaunch launch{binaries / "velm_tovrin", folder, folder, folder, {}, {"--replay", file.string()}};
    return std::make_unique<GameProcess>(launch, 300);
}

// The line a replay ends with, when the match played as recorded to the end of its record.
std::string EndLine(const std::string& name, const fs::path& file)
{
    const Orvane::RecordReading read = Orvane::ReadRecordFile(file.string());
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(read.record.finalHash));
    return "Replay " + name + " ended at frame " + std::to_string(read.record.frames.size()) +
           ": state hash " + hash;
}

// Plays the record back in a new folder, waits for its end and leaves the game; the replay's log.
std::string PlayBack(const fs::path& file, bool endsTheGame)
{
    TempDir folder;
    auto game = Replay(folder.Path(), file);
    const std::string end = EndLine(file.string(), file);
    EXPECT_TRUE(game->WaitForLogLine(end, 240s)) << end << "\n" << game->Stderr() << game->TraceLog();
    if (endsTheGame)
        EXPECT_EQ(game->WaitForExit(), 0) << game->Stderr();
    else
    {
        // The end line comes as the match unloads; Escape is for the end screen that follows.
        EXPECT_TRUE(game->WaitForLoaded("GameOver", 60s)) << game->TraceLog();
        EXPECT_TRUE(game->PressEscapeUntilExit()) << game->Stderr();
    }
    return game->TraceLog();
}

// The scripted player drawn: a match cut short after it walked and attacked (it ends with
// Escape, which the replay plays too), and one lost standing still, with the deaths. The
// player's own hash leaves out the frames it runs after the cut, so only the lost match's
// is compared; the replay checks every match against the hashes in its record.
TEST(Replay, DrawnBotMatchesPlayBackToTheirStateHashAndLog)
{
    struct Case
    {
        const char* what;
        const char* arguments;
        bool endsTheGame;
        bool sameHash;
    };
    const Case cases[] = {
        {"cut after six seconds", "--seed 3 --seconds 6", true, false},
        {"lost standing still", "--seed 4 --still", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempDir folder;
        LinkDataFolders(folder.Path());
        const std::string output = CommandOutput("cd " + folder.Path().string() + " && " +
                                                 (binaries / "tools" / "velm_bot").string() + " " +
                                                 c.arguments + " --record rec 2>&1");
        std::smatch hash;
        ASSERT_TRUE(std::regex_search(output, hash, std::regex("hash ([0-9a-f]{16})"))) << output;
        const std::vector<fs::path> records = Matches(folder.Path() / "rec");
        ASSERT_EQ(records.size(), 1u) << output;
        const std::string recorded = ReadFile(folder.Path() / "Trace.log");

        const std::string replayed = PlayBack(records[0], c.endsTheGame);
        if (c.sameHash)
        {
            EXPECT_NE(replayed.find("state hash " + hash[1].str()), std::string::npos)
                << "the scripted player's hash, " << hash[1] << "\n"
                << replayed;
        }
        EXPECT_EQ(MatchLines(recorded, 0), MatchLines(replayed, 0));
        EXPECT_GT(MatchLines(recorded, 0).size(), 3u);
    }
}

// While a replay plays, the keys reach nothing but the replay: Space pauses it (a pause far
// longer than the rest of the match ends nothing), the walking and command keys change
// nothing, and Escape, even paused, ends the game.
TEST(Replay, KeysTypedDuringAReplayDoNotReachTheMatchSpacePausesAndEscapeOrTheCloseButtonEnds)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    const std::string output =
        CommandOutput("cd " + folder.Path().string() + " && " + (binaries / "tools" / "velm_bot").string() +
                      " --seed 4 --still --batch --record rec 2>&1");
    const std::vector<fs::path> records = Matches(folder.Path() / "rec");
    ASSERT_EQ(records.size(), 1u) << output;
    const std::string recorded = ReadFile(folder.Path() / "Trace.log");
    {
        TempDir run;
        auto game = Replay(run.Path(), records[0]);
        ASSERT_TRUE(game->WaitForLoaded("GameMode", 60s)) << game->Stderr() << game->TraceLog();
        const std::string window = game->Window();
        ASSERT_FALSE(window.empty());
        Key(window, "key", "space");
        Key(window, "keydown", "d");
        Key(window, "key", "Right");
        Key(window, "key", "p");
        Key(window, "key", "m");
        std::this_thread::sleep_for(15s);
        EXPECT_EQ(CountLogLines(game->TraceLog(), "Unload GameMode"), 0) << "the match went on while paused";
        Key(window, "keyup", "d");
        Key(window, "key", "space");
        const std::string end = EndLine(records[0].string(), records[0]);
        EXPECT_TRUE(game->WaitForLogLine(end, 240s)) << end << "\n" << game->Stderr() << game->TraceLog();
        // The end line comes as the match unloads; Escape is for the end screen that follows.
        EXPECT_TRUE(game->WaitForLoaded("GameOver", 60s)) << game->TraceLog();
        EXPECT_TRUE(game->PressEscapeUntilExit());
        EXPECT_EQ(MatchLines(recorded, 0), MatchLines(game->TraceLog(), 0));
    }
    // Paused, Escape or the window's close button ends the replay and the game.
    for (const bool closeButton : {false, true})
    {
        SCOPED_TRACE(closeButton ? "the close request" : "Escape");
        TempDir run;
        auto game = Replay(run.Path(), records[0]);
        ASSERT_TRUE(game->WaitForLoaded("GameMode", 60s)) << game->Stderr() << game->TraceLog();
        const std::string window = game->Window();
        Key(window, "key", "space");
        if (closeButton)
            ASSERT_TRUE(SendCloseRequest(window));
        else
            Key(window, "key", "Escape");
        EXPECT_EQ(game->WaitForExit(), 0) << game->Stderr();
        EXPECT_NE(game->TraceLog().find("Replay " + records[0].string() + " stopped at frame "),
                  std::string::npos)
            << game->TraceLog();
    }
}

// Random keys, match after match, the Tovrin dying in most: each match kept plays back with
// the lines the soak's log has for it.
TEST(Replay, RandomKeysWithDeathsPlayBackExactly)
{
    TempDir folder;
    const std::string output =
        CommandOutput((binaries / "tools" / "velm_soak").string() + " --data " VELM_SOURCE_DIR " --run-dir " +
                      folder.Path().string() + " --matches 3 --survivor-every 0 --seed 11 --record " +
                      (folder.Path() / "rec").string() + " 2>&1");
    const std::string recorded = ReadFile(folder.Path() / "Trace.log");
    EXPECT_GE(CountLogLines(recorded, "Player Died"), 1) << output;
    // The soak leaves the game from a fourth match, which it quits as it loads.
    const std::vector<fs::path> records = Matches(folder.Path() / "rec");
    ASSERT_EQ(records.size(), 4u) << output;
    for (std::size_t i = 0; i < 3; ++i)
    {
        const std::string replayed = PlayBack(records[i], false);
        EXPECT_EQ(MatchLines(recorded, static_cast<int>(i)), MatchLines(replayed, 0)) << "match " << i;
    }

    // The longest record with one frame a little longer: the replay stops where it parts.
    Orvane::RecordReading read;
    for (const fs::path& record : records)
        if (Orvane::RecordReading r = Orvane::ReadRecordFile(record.string());
            r.record.frames.size() > read.record.frames.size())
            read = r;
    ASSERT_GT(read.record.frames.size(), 40u);
    read.record.frames.at(20).dt *= 1.5f;
    const fs::path changed = folder.Path() / "changed.velmreplay";
    std::ofstream(changed, std::ios::binary) << Orvane::EncodeRecord(read.record);
    TempDir other;
    auto game = Replay(other.Path(), changed);
    EXPECT_EQ(game->WaitForExit(), 255);
    EXPECT_NE(game->Stderr().find("Replay " + changed.string() +
                                  " stopped: at frame 31 the match is not the recorded one (state hash "),
              std::string::npos)
        << game->Stderr();
}

TEST(Replay, ARecordThatCannotPlayIsRefusedBeforeAnythingPlays)
{
    TempDir folder;
    // A record of this game's data, to damage.
    const std::string soak =
        CommandOutput((binaries / "tools" / "velm_soak").string() + " --data " VELM_SOURCE_DIR " --run-dir " +
                      folder.Path().string() + " --matches 1 --survivor-every 0 --seed 5 --record " +
                      (folder.Path() / "rec").string() + " 2>&1");
    const std::vector<fs::path> records = Matches(folder.Path() / "rec");
    ASSERT_FALSE(records.empty()) << soak;
    const std::string good = ReadFile(records[0]);
    Orvane::RecordReading read = Orvane::ReadRecordFile(records[0].string());
    const auto write = [&](const char* name, const std::string& bytes)
    {
        const fs::path path = folder.Path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    read.record.dataFingerprint ^= 1;
    const fs::path otherData = write("other-data.velmreplay", Orvane::EncodeRecord(read.record));
    read.record.dataFingerprint ^= 1;
    read.record.gameVersion = "0.9.0";
    const fs::path otherVersion = write("other-version.velmreplay", Orvane::EncodeRecord(read.record));
    const fs::path cut = write("cut.velmreplay", good.substr(0, good.size() - 100));
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 1;
    const fs::path damaged = write("damaged.velmreplay", flipped);
    const fs::path fifo = folder.Path() / "fifo.velmreplay";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case
    {
        fs::path file;
        std::string says;
    };
    const Case cases[] = {
        {otherData, "it was played with other data files"},
        {otherVersion, "it was recorded by Velm Tovrin 0.9.0; this is 1.0.0"},
        {cut, "it is cut short: it holds " + std::to_string(good.size() - 100) + " of its " +
                  std::to_string(good.size()) + " bytes"},
        {damaged, "it is damaged: its checksum does not match its bytes"},
        {fifo, "it is a FIFO"},
        {folder.Path(), "it is a folder"},
    };
    for (const Case& c : cases)
    {
        TempDir run;
        auto game = Replay(run.Path(), c.file);
        EXPECT_EQ(game->WaitForExit(), 1) << c.file;
        EXPECT_EQ(
            game->Stderr().rfind("velm-tovrin: Replay " + c.file.string() + " not played: " + c.says, 0), 0u)
            << game->Stderr();
        EXPECT_EQ(game->TraceLog(), "") << "nothing started";
    }
}

// Replays kept under a file, where no folder can be made: the matches play on, and the log
// says why once.
TEST(Replay, AFolderThatCannotBeWrittenCostsTheRecordsAloneAndIsSaidOnce)
{
    TempDir folder;
    std::ofstream(folder.Path() / "file") << "in the way";
    const std::string output =
        CommandOutput((binaries / "tools" / "velm_soak").string() + " --data " VELM_SOURCE_DIR " --run-dir " +
                      folder.Path().string() + " --matches 2 --survivor-every 0 --seed 5 --record " +
                      (folder.Path() / "file" / "replays").string() + " 2>&1");
    EXPECT_NE(output.find("2 matches in"), std::string::npos) << output;
    const std::string log = ReadFile(folder.Path() / "Trace.log");
    int said = 0;
    for (const std::string& line : Lines(log))
        said +=
            line.find("Error\tReplays not kept, the game plays on without them: cannot make the folder") !=
                    std::string::npos
                ? 1
                : 0;
    EXPECT_EQ(said, 1) << log;
}

// Lines of the log once it holds one starting with `prefix`, or empty when the time is up.
std::string WaitForLineStarting(GameProcess& game, const std::string& prefix, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until && !game.HasExited())
    {
        const std::string log = game.TraceLog();
        for (const std::string& line : Lines(log))
            if (line.find("\t" + prefix) != std::string::npos)
                return log;
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

// A match on the real clock: walking, a pause, a stall of the whole process, a focus loss
// and the death. R on the end screen watches it again; its file, played on a machine with
// every core busy, is the same match.
TEST(Replay, AMatchOnTheRealClockPlaysBackAfterPausesStallsAndAFocusLossOnABusyMachine)
{
    TempDir folder;
    LinkDataFolders(folder.Path());
    std::string recorded;
    {
        GameProcess game(folder.Path(), 200);
        ASSERT_TRUE(game.StartMatch(20s)) << game.Stderr() << game.TraceLog();
        const std::string window = game.Window();
        ASSERT_FALSE(window.empty());
        Key(window, "keydown", "d");
        ASSERT_TRUE(game.WaitForLogLine("Tovrin State Changed Idle to Moving", 10s)) << game.TraceLog();
        std::this_thread::sleep_for(400ms);
        Key(window, "key", "space");
        ASSERT_TRUE(game.WaitForLogLine("Paused: key", 10s)) << game.TraceLog();
        Key(window, "keyup", "d");
        Key(window, "key", "space");
        ASSERT_TRUE(game.WaitForLogLine("Resumed: key", 10s)) << game.TraceLog();
        // A second of the process stopped: one frame of the match's step cap.
        ASSERT_TRUE(game.Signal(SIGSTOP));
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(game.Signal(SIGCONT));
        Key(window, "keydown", "a");
        std::this_thread::sleep_for(300ms);
        // Another window takes the focus while A is held.
        const pid_t other = fork();
        ASSERT_GE(other, 0);
        if (other == 0)
        {
            execlp("xmessage", "xmessage", "-name", "velm-other", "in front", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string otherWindow;
        for (int i = 0; i < 100 && otherWindow.empty(); ++i)
        {
            std::this_thread::sleep_for(100ms);
            otherWindow =
                CommandOutput("xdotool search --classname velm-other 2>/dev/null | head -1 | tr -d '\\n'");
        }
        ASSERT_FALSE(otherWindow.empty());
        RunCommand("xdotool windowfocus --sync " + otherWindow);
        EXPECT_TRUE(game.WaitForLogLine("Paused: focus", 20s)) << game.TraceLog();
        Key(otherWindow, "keyup", "a");
        kill(other, SIGTERM);
        waitpid(other, nullptr, 0);
        RunCommand("xdotool windowfocus --sync " + window);
        Key(window, "key", "space");
        EXPECT_TRUE(game.WaitForLogLine("Resumed: key", 10s)) << game.TraceLog();
        // Standing still, the Tovrin dies.
        ASSERT_TRUE(game.WaitForLoaded("GameOver", 90s)) << game.TraceLog();
        Key(window, "key", "r");
        EXPECT_FALSE(WaitForLineStarting(game, "Replay of the last match ended at frame", 120s).empty())
            << game.Stderr() << game.TraceLog();
        // The replay ends on the end screen again; Escape is for that one.
        EXPECT_TRUE(game.WaitForLoaded("GameOver", 60s, 2)) << game.TraceLog();
        EXPECT_TRUE(game.PressEscapeUntilExit()) << game.Stderr();
        recorded = game.TraceLog();
    }
    EXPECT_EQ(MatchLines(recorded, 0), MatchLines(recorded, 1)) << "R watched the match";
    EXPECT_GE(CountLogLines(recorded, "Player Died"), 2);
    const std::vector<fs::path> records = Matches(folder.Path() / "state" / "velm-tovrin" / "replays");
    ASSERT_EQ(records.size(), 1u) << "the replay is no match of the player's";
    EXPECT_TRUE(fs::exists(folder.Path() / "state" / "velm-tovrin" / "replays" / "best.velmreplay"));

    // Every core busy while it plays back.
    std::vector<pid_t> burners;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
    {
        const pid_t burner = fork();
        if (burner == 0)
        {
            execlp("sh", "sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
            _exit(127);
        }
        burners.push_back(burner);
    }
    const std::string replayed = PlayBack(records[0], false);
    for (const pid_t burner : burners)
    {
        kill(burner, SIGKILL);
        waitpid(burner, nullptr, 0);
    }
    EXPECT_EQ(MatchLines(recorded, 0), MatchLines(replayed, 0));
}

} // namespace
