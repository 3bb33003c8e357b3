#include "engine/Engine.h"
#include "engine/GameState.h"
#include "engine/GameStateManager.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Orvane::Engine;
using Orvane::GameStateManager;
using Status = GameStateManager::Status;

// Writes every call the manager makes into a shared journal. Its Load caches an image when
// given one, so a test can see whether the switch that follows keeps the texture cache.
class RecordingState : public Orvane::GameState
{
public:
    RecordingState(std::string name_, std::vector<std::string>& journal_, std::filesystem::path image_ = {})
        : name(std::move(name_)), journal(journal_), image(std::move(image_))
    {
    }

    void Load() override
    {
        journal.push_back(name + ".Load");
        if (!image.empty())
            Engine::GetTextureManager().Load(image);
    }
    void Update(float) override
    {
        journal.push_back(name + ".Update");
        // One-shot, as a key release would be.
        if (auto request = std::exchange(onUpdate, nullptr))
            request();
    }
    void Unload() override { journal.push_back(name + ".Unload"); }
    void Draw() override { journal.push_back(name + ".Draw"); }
    void DrawImGui() override { journal.push_back(name + ".DrawImGui"); }
    std::string GetName() override { return name; }

    std::function<void()> onUpdate;

private:
    std::string name;
    std::vector<std::string>& journal;
    std::filesystem::path image;
};

// What one manager step did: the calls on the states, the log lines, the phase it left the
// manager in and how many textures the engine's cache holds afterwards.
struct Frame
{
    std::vector<std::string> calls;
    std::vector<std::string> log;
    Status status;
    std::size_t textures;
};

bool operator==(const Frame& a, const Frame& b)
{
    return a.calls == b.calls && a.log == b.log && a.status == b.status && a.textures == b.textures;
}

std::ostream& operator<<(std::ostream& out, const Frame& frame)
{
    out << "calls {";
    for (const std::string& call : frame.calls)
        out << ' ' << call;
    out << " } log {";
    for (const std::string& line : frame.log)
        out << " \"" << line << '"';
    return out << " } status " << static_cast<int>(frame.status) << " textures " << frame.textures;
}

class GameStateManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VelmTest::EnsureWindow();
        log.Take(); // opening the window logs lines of its own
        Engine::GetTextureManager().Clear();
        ASSERT_NO_THROW(VelmTest::WritePng(image, 1, 1, 4, {255, 0, 0, 255}));
    }
    void TearDown() override { Engine::GetTextureManager().Clear(); }

    void AddBothStates()
    {
        manager.AddGameState(play);
        manager.AddGameState(endScreen);
    }

    // Runs one step per expected frame and compares each.
    void ExpectFrames(const std::vector<Frame>& expected)
    {
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            manager.Update(1.0f / 144.0f);
            const Frame actual{std::exchange(journal, {}), log.Take(), manager.GetStatus(),
                               Engine::GetTextureManager().Count()};
            EXPECT_EQ(actual, expected[i]) << "frame " << i + 1;
            EXPECT_EQ(manager.HasGameEnded(), actual.status == Status::Exit) << "frame " << i + 1;
        }
    }

    VelmTest::TempDir dir;
    const std::filesystem::path image = dir.Path() / "pixel.png";
    std::vector<std::string> journal;
    RecordingState play{"GameMode", journal, image};
    RecordingState endScreen{"GameOver", journal};
    GameStateManager manager;
    VelmTest::TraceTail log;
};

// The first two frames of every run with states: choose the first one, then load it.
const Frame choose{{}, {}, Status::Loading, 0};
const Frame loadPlay{{"GameMode.Load"}, {"Event\tLoad GameMode", "Event\tLoad Complete"}, Status::Running, 1};
Frame RunPlay(Status after)
{
    return {{"GameMode.Update", "GameMode.Draw"}, {}, after, 1};
}

TEST_F(GameStateManagerTest, FirstFrameChoosesSecondLoadsThirdUpdatesAndDraws)
{
    AddBothStates();
    ExpectFrames({choose, loadPlay, RunPlay(Status::Running), RunPlay(Status::Running)});
    EXPECT_EQ(manager.GetGameState(), &play);
}

struct Request
{
    const char* name;
    std::function<void(GameStateManager&)> request; // made during the play state's first update
    std::vector<Frame> frames;                      // from that update on
};

void PrintTo(const Request& r, std::ostream* out)
{
    *out << r.name;
}

class GameStateManagerRequest : public GameStateManagerTest, public ::testing::WithParamInterface<Request>
{
};

TEST_P(GameStateManagerRequest, StepsThroughTheSwitchFrameByFrame)
{
    AddBothStates();
    play.onUpdate = [this] { GetParam().request(manager); };
    std::vector<Frame> frames{choose, loadPlay};
    frames.insert(frames.end(), GetParam().frames.begin(), GetParam().frames.end());
    ExpectFrames(frames);
}

const Frame loadEndScreen{
    {"GameOver.Load"}, {"Event\tLoad GameOver", "Event\tLoad Complete"}, Status::Running, 0};
const Frame unloadPlayForSwitch{
    {"GameMode.Unload"}, {"Event\tUnload GameMode", "Event\tClear Textures"}, Status::Loading, 0};

INSTANTIATE_TEST_SUITE_P(Requests, GameStateManagerRequest,
                         ::testing::Values(
                             // A reload takes effect at once, without the extra update a switch gets, and
                             // keeps the cached images for the state's next load.
                             Request{"Reload",
                                     [](GameStateManager& m) { m.ReloadGameState(); },
                                     {RunPlay(Status::Unloading),
                                      {{"GameMode.Unload"}, {"Event\tUnload GameMode"}, Status::Loading, 1},
                                      loadPlay,
                                      RunPlay(Status::Running)}},
                             Request{"Switch",
                                     [](GameStateManager& m) { m.SetNextGameState(1); },
                                     {RunPlay(Status::Running),
                                      RunPlay(Status::Unloading),
                                      unloadPlayForSwitch,
                                      loadEndScreen,
                                      {{"GameOver.Update", "GameOver.Draw"}, {}, Status::Running, 0}}},
                             Request{"Quit",
                                     [](GameStateManager& m) { m.Shutdown(); },
                                     {RunPlay(Status::Running),
                                      RunPlay(Status::Unloading),
                                      {{"GameMode.Unload"},
                                       {"Event\tUnload GameMode", "Event\tClear Textures"},
                                       Status::ShuttingDown,
                                       0},
                                      {{}, {}, Status::Exit, 0},
                                      {{}, {}, Status::Exit, 0}}},
                             // The reload's immediate unload sees the other state requested: the unload is a
                             // switch and clears the cache.
                             Request{"ReloadAndSwitchInOneFrame",
                                     [](GameStateManager& m)
                                     {
                                         m.ReloadGameState();
                                         m.SetNextGameState(1);
                                     },
                                     {RunPlay(Status::Unloading), unloadPlayForSwitch, loadEndScreen}}),
                         [](const ::testing::TestParamInfo<Request>& info)
                         { return std::string(info.param.name); });

TEST_F(GameStateManagerTest, EmptyListLogsAnErrorAndEndsInTwoFrames)
{
    ExpectFrames({{{}, {"Error\tNo gameStates in vector"}, Status::ShuttingDown, 0},
                  {{}, {}, Status::Exit, 0},
                  {{}, {}, Status::Exit, 0}});
    EXPECT_EQ(manager.GetGameState(), nullptr);
}

} // namespace
