#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>

// The real game started the way a hostile machine may start it: its standard streams closed
// or writing into a pipe nobody reads, the terminal hung up, a driver without OpenGL 4.5, no
// display, its log a link. It plays on and ends cleanly, or stops at once with one line that
// says what is missing.
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using VelmTest::GameLaunch;
using VelmTest::GameProcess;
using VelmTest::Streams;

// A data file that makes a library write to standard error while the game plays on.
enum class Fault
{
    None,
    ShaderWithoutColour, // complained of at the first picture, after the load
    SoundThatIsText,     // complained of while the sounds load, at start
};

const std::string fireSound = "Assets/Sound/SFX/Fire.wav";

// A folder like the repository root with its own copy of the data, the fault put in.
void MakeData(const fs::path& folder, Fault fault)
{
    if (fault == Fault::None)
    {
        VelmTest::LinkDataFolders(folder);
        return;
    }
    for (const char* name : {"Assets", "assets"})
        fs::copy(fs::path(VELM_SOURCE_DIR) / name, folder / name, fs::copy_options::recursive);
    if (fault == Fault::SoundThatIsText)
        std::ofstream(folder / fireSound, std::ios::trunc) << "not a sound\n";
    else
        std::ofstream(folder / "assets/Shader/animation.frag", std::ios::trunc)
            << "#version 450 core\nin vec2 vTexCoord;\nuniform sampler2D uTexture;\nout vec4 fColor;\n"
               "void main() { fColor = texture(uTexture, vTexCoord); }\n";
}

GameLaunch LaunchIn(const fs::path& folder, std::vector<std::string> environment, Streams streams)
{
    return GameLaunch{fs::path(VELM_BINARY_DIR) / "velm_tovrin",
                      folder,
                      folder,
                      folder,
                      std::move(environment),
                      {},
                      streams};
}

// How the game is ended.
enum class Ending
{
    Escape,
    HangUp,          // SIGHUP, as when its terminal closes
    NohupThenEscape, // started under nohup, it plays on after SIGHUP; then Escape
};

struct Surroundings
{
    std::string name;
    Streams streams;
    Fault fault;
    Ending ending;
    // An Error line the log must hold; "" when the data has nothing the log reports.
    std::string expectedError;
    // For the game alone, as GameLaunch's; a FIFO named "fifo" waits in its folder.
    std::vector<std::string> environment = {};
};

void PrintTo(const Surroundings& c, std::ostream* out)
{
    *out << c.name;
}

class PlaysOn : public testing::TestWithParam<Surroundings>
{
};

TEST_P(PlaysOn, AnswersKeysAndEndsCleanly)
{
    const Surroundings& c = GetParam();
    VelmTest::TempDir folder;
    MakeData(folder.Path(), c.fault);
    ASSERT_EQ(mkfifo((folder.Path() / "fifo").c_str(), 0644), 0);
    GameLaunch launch = LaunchIn(folder.Path(), c.environment, c.streams);
    if (c.ending == Ending::NohupThenEscape)
    {
        launch.arguments = {launch.program.string()};
        launch.program = "/usr/bin/nohup";
    }
    GameProcess game(launch, 60);

    ASSERT_TRUE(game.StartMatch(20s)) << game.TraceLog();
    // Frames are drawn, so every complaint of the load and the first pictures is written;
    // the game still reads its keys afterwards.
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.TraceLog();
    VelmTest::ExpectTheTovrinToWalkAndStop(game, window, 10s);
    if (c.streams == Streams::OutputClosed || c.streams == Streams::AllClosed)
    {
        for (const char* descriptor : {"0", "1", "2"})
        {
            std::error_code closed;
            EXPECT_EQ(fs::read_symlink("/proc/" + game.GamePid() + "/fd/" + descriptor, closed), "/dev/null")
                << "descriptor " << descriptor;
        }
    }

    if (c.ending == Ending::HangUp)
        ASSERT_TRUE(game.Signal(SIGHUP));
    else if (c.ending == Ending::NohupThenEscape)
    {
        ASSERT_TRUE(game.Signal(SIGHUP));
        // Answering keys in frames after the hang-up: a game that took it as a quit request
        // would have left the match in the first of them.
        VelmTest::ExpectTheTovrinToWalkAndStop(game, window, 10s, 2);
        EXPECT_FALSE(game.HasExited()) << game.TraceLog();
        EXPECT_EQ(VelmTest::CountLogLines(game.TraceLog(), "Unload GameMode"), 0) << game.TraceLog();
    }
    if (c.ending != Ending::HangUp)
    {
        ASSERT_TRUE(game.PressEscapeUntilExit());
    }
    EXPECT_EQ(game.WaitForExit(), 0) << game.TraceLog();

    const std::string log = game.TraceLog();
    if (!c.expectedError.empty())
    {
        EXPECT_NE(log.find("\tError\t" + c.expectedError + "\n"), std::string::npos) << log;
    }
    const std::vector<std::string> lines = VelmTest::Lines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\tEvent\tEngine Shutdown"), std::string::npos) << log;
}

const std::string soundError = "Failed to load the SFX : " + fireSound;

INSTANTIATE_TEST_SUITE_P(
    HostileProcess, PlaysOn,
    testing::Values(
        // Without the guard the log took descriptor 1 and the display's connection 2: the
        // shader's complaint went into the connection and the game waited on it for ever.
        Surroundings{"OutputClosedAndAShaderWithoutColour", Streams::OutputClosed, Fault::ShaderWithoutColour,
                     Ending::Escape, ""},
        Surroundings{"AllClosedAndASoundThatIsText", Streams::AllClosed, Fault::SoundThatIsText,
                     Ending::Escape, soundError},
        // Without SIGPIPE ignored, the first complaint killed the game: status 141.
        Surroundings{"ErrorToAGonePipeAndASoundThatIsText", Streams::ErrorToGonePipe, Fault::SoundThatIsText,
                     Ending::Escape, soundError},
        Surroundings{"ErrorToAGonePipeAndAShaderWithoutColour", Streams::ErrorToGonePipe,
                     Fault::ShaderWithoutColour, Ending::Escape, ""},
        Surroundings{"HangUp", Streams::Files, Fault::None, Ending::HangUp, ""},
        Surroundings{"HangUpUnderNohup", Streams::Files, Fault::None, Ending::NohupThenEscape, ""},
        // The pad library read the file at its start and waited there for a writer for ever.
        Surroundings{"PadMappingsInAFifo",
                     Streams::Files,
                     Fault::None,
                     Ending::Escape,
                     "Pad mappings fifo in SDL_GAMECONTROLLERCONFIG_FILE not read: it is no regular file",
                     {"SDL_GAMECONTROLLERCONFIG_FILE=fifo"}}),
    [](const testing::TestParamInfo<Surroundings>& info) { return info.param.name; });

struct Refusal
{
    std::string name;
    std::vector<std::string> environment;
    std::string message; // a pattern for the text after "Exception Thrown : "
};

void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedAtStart : public testing::TestWithParam<Refusal>
{
};

TEST_P(RefusedAtStart, EndsWithWhatIsMissingAndStatus255)
{
    const Refusal& c = GetParam();
    VelmTest::TempDir folder;
    VelmTest::LinkDataFolders(folder.Path());
    GameProcess game(LaunchIn(folder.Path(), c.environment, Streams::Files), 30);

    EXPECT_EQ(game.WaitForExit(), 255) << game.Stderr() << game.TraceLog();
    // Libraries may print their own lines before it; nothing may follow it.
    const std::string error = game.Stderr();
    const std::size_t at = error.find("Exception Thrown : ");
    ASSERT_NE(at, std::string::npos) << error;
    EXPECT_TRUE(std::regex_match(error.substr(at), std::regex("Exception Thrown : " + c.message + "\n")))
        << error.substr(at);
    EXPECT_EQ(game.TraceLog().find("Engine Shutdown"), std::string::npos);
}

// The driver's own version string follows the number, then " on " and its renderer.
const std::string needsOpenGL45 =
    R"(OpenGL 4\.5 with direct state access is needed; the driver offers OpenGL )";

INSTANTIATE_TEST_SUITE_P(
    HostileProcess, RefusedAtStart,
    testing::Values(
        // Used to crash on a call through a null pointer while the first quad was made.
        Refusal{"OpenGL33WithoutDirectStateAccess",
                {"MESA_GL_VERSION_OVERRIDE=3.3", "MESA_EXTENSION_OVERRIDE=-GL_ARB_direct_state_access"},
                needsOpenGL45 + R"(3\.3[^\n]* on [^\n]+)"},
        // Used to abort on the GUI layer's assertion.
        Refusal{"OpenGL21", {"MESA_GL_VERSION_OVERRIDE=2.1"}, needsOpenGL45 + R"(2\.1[^\n]* on [^\n]+)"},
        // Used to blame the GL loader with "Unknown error".
        Refusal{
            "NoDisplay",
            {"DISPLAY", "WAYLAND_DISPLAY"},
            R"(No display found: neither X11 nor Wayland answered \(DISPLAY unset, WAYLAND_DISPLAY unset\))"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

} // namespace
