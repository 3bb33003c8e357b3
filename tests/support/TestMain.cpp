#include "GLErrorWatch.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// Every test program runs from the repository root, so data paths resolve as in the game,
// and with OpenAL Soft's silent output unless a test asks for another.
int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The player's own settings are never read or written by a test: the engine keeps its
    // settings in a folder of this run's own, empty at the start.
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("velm-config-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // Nor the player's records.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("velm-data-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // Nor are the player's replays: what a test records stays in the run's own folder.
    setenv("XDG_STATE_HOME", (config / "state").c_str(), 1);
    // A program that must choose the audio output itself before any sound object exists
    // (the engine's sound manager opens the device) asks for no engine up front.
    if (std::getenv("VELM_TEST_NO_ENGINE") == nullptr)
        VelmTest::CreateEngineWithPrivateLog();
    std::filesystem::current_path(VELM_SOURCE_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    VelmTest::WatchGLErrors();
    int result = RUN_ALL_TESTS();
    if (VelmTest::FinishGLErrorWatch() > 0)
        result = 1;
    VelmTest::RemovePrivateLogFolder();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(data, ignored);
    return result;
}
