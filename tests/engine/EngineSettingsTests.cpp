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
// written at a change only. The test's own XDG_CONFIG_HOME holds it (TestMain).
TEST(EngineSettings, AChangeIsWrittenOnceAndFullscreenOnlyWhenItChanges)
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

    fs::remove(file.GetPath());
    engine.KeepSettings();
    EXPECT_FALSE(fs::exists(file.GetPath())) << "written once per change, not every frame";

    ASSERT_TRUE(window.SetFullscreen(true));
    engine.KeepSettings();
    EXPECT_EQ(file.Read().settings, (Settings{40, 100, true, true}));

    ASSERT_TRUE(window.SetFullscreen(false));
    sound.SetMusicVolume(100);
    sound.SetMuted(false);
    engine.KeepSettings();
    EXPECT_EQ(file.Read().settings, Settings{});
    EXPECT_FALSE(window.IsFullscreen());
}

} // namespace
