#include "engine/Engine.h"
#include "engine/SettingsFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

namespace fs = std::filesystem;
using Orvane::Engine;
using Orvane::Settings;
using Orvane::SettingsFile;

// What the engine keeps is what the sound manager and the window say now; the file is
// written at a change only, and then only with what this game changed, over what another
// game may have written meanwhile. The test's own XDG_CONFIG_HOME holds it (TestMain).
TEST(EngineSettings, AChangeIsWrittenOnceOverWhatTheFileHoldsThen)
{
    VelmTest::EnsureWindow();
    Engine& engine = Engine::Instance();
    Orvane::SoundManager& sound = Engine::GetSoundManager();
    Orvane::Window& window = Engine::GetWindow();
    const SettingsFile file(SettingsFile::DefaultPath());
    ASSERT_NE(file.GetPath(), "");
    fs::remove(file.GetPath());

    engine.KeepSettings();
    EXPECT_FALSE(fs::exists(file.GetPath())) << "nothing changed, nothing written";

    sound.SetMusicVolume(40);
    sound.SetMuted(true);
    engine.KeepSettings();
    EXPECT_EQ(file.Read().settings, (Settings{40, 100, true, false}));

    // Another game sets the effects and turns the mute off.
    ASSERT_EQ(file.Write(Settings{40, 70, false, false}), "");
    engine.KeepSettings();
    EXPECT_EQ(file.Read().settings, (Settings{40, 70, false, false})) << "written once per change";

    ASSERT_TRUE(window.SetFullscreen(true));
    engine.KeepSettings();
    EXPECT_EQ(file.Read().settings, (Settings{40, 70, false, true})) << "the other game's changes stay";

    ASSERT_TRUE(window.SetFullscreen(false));
    sound.SetMusicVolume(100);
    sound.SetMuted(false);
    engine.KeepSettings();
    EXPECT_EQ(file.Read().settings, (Settings{100, 70, false, false}));
    EXPECT_FALSE(window.IsFullscreen());
}

} // namespace
