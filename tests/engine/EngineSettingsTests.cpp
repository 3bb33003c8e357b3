#include "engine/Engine.h"
#include "engine/SettingsFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

// Starting changes nothing the player chose: a hand-written 55 % plays as 60 % without
// being written back, and a start in fullscreen (--fullscreen) is kept for this run only.
// The engine's start reads the file once, so the test runs in a process of its own.
TEST(EngineSettings, AStartWritesNothingBack)
{
    if (std::getenv("VELM_START_CHILD") == nullptr)
    {
        VelmTest::ExpectToPassInAProcessOfItsOwn("VELM_START_CHILD=1");
        return;
    }
    const SettingsFile file(SettingsFile::DefaultPath());
    const std::string text = "[sound]\nmusic_volume = 55\n";
    fs::create_directories(fs::path(file.GetPath()).parent_path());
    VelmTest::TempDir scratch;
    fs::copy_file(scratch.Write("settings.ini", text), file.GetPath());
    Engine& engine = Engine::Instance();
    engine.Start("Velm Tovrin");
    EXPECT_EQ(Engine::GetSoundManager().GetMusicVolume(), 60);
    ASSERT_TRUE(Engine::GetWindow().SetFullscreen(true));
    engine.KeepSettings();
    engine.KeepSettings();
    EXPECT_EQ(VelmTest::ReadFile(file.GetPath()), text);
}

} // namespace
