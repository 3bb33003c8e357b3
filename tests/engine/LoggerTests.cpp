#include "engine/Logger.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>

#include <sys/stat.h>

namespace
{
using Orvane::Logger;
using Severity = Logger::Severity;

// Every check reads the file while its logger is still open: a line must be on disk as
// soon as the call returns.
class LoggerTest : public ::testing::Test
{
protected:
    std::filesystem::path LogPath() const { return dir.Path() / "Trace.log"; }
    std::string Text() const { return VelmTest::ReadFile(LogPath()); }

    VelmTest::TempDir dir;
};

TEST_F(LoggerTest, LineIsStampedBracketedAndTabbed)
{
    // Started 2.5 s ago: the stamp says 2.5 and a bit, always with four decimals.
    const auto start = Orvane::Clock::now() - std::chrono::milliseconds(2500);
    Logger logger(LogPath().string(), Severity::Event, start);
    logger.LogEvent("Engine Init");

    std::smatch match;
    const std::string text = Text();
    ASSERT_TRUE(std::regex_match(text, match, std::regex(R"(\[(\d+\.\d{4})\]\tEvent\tEngine Init\n)")))
        << text;
    const double seconds = std::stod(match[1]);
    EXPECT_GE(seconds, 2.5);
    EXPECT_LT(seconds, 3.5);
}

TEST_F(LoggerTest, EmptyTextEndsRightAfterTheTag)
{
    Logger logger(LogPath().string(), Severity::Event, Orvane::Clock::now());
    logger.LogError("");
    EXPECT_TRUE(std::regex_match(Text(), std::regex(R"(\[\d+\.\d{4}\]\tError\t\n)"))) << Text();
}

TEST_F(LoggerTest, LevelsBelowTheMinimumAreDropped)
{
    struct Case
    {
        Severity minLevel;
        std::string expected; // the file with its stamps taken off
    };
    const Case cases[] = {
        {Severity::Event, "Event\te\nError\tx\n"},
        {Severity::Verbose, "Verb\tv\nDebug\td\nEvent\te\nError\tx\n"},
        {Severity::Error, "Error\tx\n"},
    };
    for (const Case& c : cases)
    {
        Logger logger(LogPath().string(), c.minLevel, Orvane::Clock::now());
        logger.LogVerbose("v");
        logger.LogDebug("d");
        logger.LogEvent("e");
        logger.LogError("x");
        const std::string text = Text();
        EXPECT_EQ(std::regex_replace(text, std::regex(R"(\[\d+\.\d{4}\]\t)"), ""), c.expected)
            << "minimum level " << static_cast<int>(c.minLevel) << ", file:\n"
            << text;
    }
}

TEST_F(LoggerTest, OpeningTruncatesAndWritesNothing)
{
    dir.Write("Trace.log", "a previous run's lines\n");
    Logger logger(LogPath().string(), Severity::Event, Orvane::Clock::now());
    EXPECT_EQ(Text(), "");
    logger.LogEvent("fresh");
    EXPECT_NE(Text().find("\tEvent\tfresh\n"), std::string::npos);
    EXPECT_EQ(Text().find("previous"), std::string::npos);
}

// A second game started in the same folder: the first one's log is neither emptied nor
// written between its lines, and the second runs without one until the first has ended.
TEST_F(LoggerTest, ALogInUseIsLeftToItsGame)
{
    auto first = std::make_unique<Logger>(LogPath().string(), Severity::Event, Orvane::Clock::now());
    first->LogEvent("first");
    {
        Logger second(LogPath().string(), Severity::Event, Orvane::Clock::now());
        second.LogEvent("second");
        first->LogEvent("first again");
    }
    const std::string text = Text();
    EXPECT_NE(text.find("\tfirst\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tfirst again\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("second"), std::string::npos) << text;
    first.reset();
    Logger later(LogPath().string(), Severity::Event, Orvane::Clock::now());
    later.LogEvent("later");
    EXPECT_EQ(Text().find("first"), std::string::npos) << "the log is free again";
    EXPECT_NE(Text().find("\tlater\n"), std::string::npos);
}

TEST_F(LoggerTest, FileThatCannotBeOpenedIsSilentlyIgnored)
{
    const std::filesystem::path path = dir.Path() / "missing" / "Trace.log";
    EXPECT_NO_THROW({
        Logger logger(path.string(), Severity::Verbose, Orvane::Clock::now());
        logger.LogError("lost");
        logger.LogEvent("lost too");
    });
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

// Opening a FIFO for writing would wait for a reader; a device would take the lines away.
TEST_F(LoggerTest, LogThatIsNoRegularFileIsLeftAlone)
{
    std::filesystem::create_directory(dir.Path() / "folder");
    ASSERT_EQ(mkfifo((dir.Path() / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero");
    for (const char* name : {"folder", "fifo", "zero"})
    {
        SCOPED_TRACE(name);
        const std::filesystem::path path = dir.Path() / name;
        const auto type = std::filesystem::status(path).type();
        EXPECT_NO_THROW({
            Logger logger(path.string(), Severity::Verbose, Orvane::Clock::now());
            logger.LogError("lost");
        });
        EXPECT_EQ(std::filesystem::status(path).type(), type);
    }
}

// A link in the log's place could point at any file of the player's: it is neither written
// through, nor replaced, nor followed to create the file it names.
TEST_F(LoggerTest, LinkInTheLogsPlaceIsLeftAsItIs)
{
    dir.Write("notes.txt", "the player's own notes\n");
    struct Case
    {
        const char* target;
        bool exists;
    };
    for (const Case& c : {Case{"notes.txt", true}, Case{"nowhere.txt", false}})
    {
        SCOPED_TRACE(c.target);
        std::filesystem::remove(LogPath());
        std::filesystem::create_symlink(c.target, LogPath());
        {
            Logger logger(LogPath().string(), Severity::Verbose, Orvane::Clock::now());
            logger.LogError("lost");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(LogPath()));
        EXPECT_EQ(std::filesystem::exists(dir.Path() / c.target), c.exists);
    }
    EXPECT_EQ(VelmTest::ReadFile(dir.Path() / "notes.txt"), "the player's own notes\n");
}

} // namespace
