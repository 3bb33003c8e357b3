// A whole match as the game plays it, with nobody at the keys: the time from process
// start to the first presented frame of the match, then 60 s of play (3600 frames of
// 1/60 s through the engine's frame) and the process's peak resident memory.
// The Tovrin is made unkillable so the match runs its full length with every slime the
// waves bring. Prints key=value lines for scripts/bench.
// Usage: velm_match_run <process start, ns since the epoch>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "game/GameMode.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"
#include "support/GLObjectCount.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

using Orvane::Engine;
using Status = Orvane::GameStateManager::Status;

double MillisecondsSince(long long epochNs)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - epochNs) /
           1e6;
}

std::string StatusLine(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return line.substr(key.size());
    return "?";
}

GameMode* RunningMatch()
{
    Orvane::GameStateManager& states = Engine::GetGameStateManager();
    return states.GetStatus() == Status::Running ? dynamic_cast<GameMode*>(states.GetGameState()) : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <start time in ns since the epoch>\n", argv[0]);
        return 2;
    }
    const long long started = std::atoll(argv[1]);
    Engine& engine = Engine::Instance();
    engine.Start("Velm Tovrin");
    const double mainMs = MillisecondsSince(started);

    // The loop's frames, without its wait for the next 1/144 s.
    for (int frame = 0; frame < 16; ++frame)
    {
        const bool drawn = RunningMatch() != nullptr;
        engine.RunFrame(1.0f / 60.0f, Orvane::Clock::now());
        if (drawn)
        {
            glFinish();
            std::printf("start.engine_ms=%.1f\nstart.first_frame_ms=%.1f\n", mainMs,
                        MillisecondsSince(started));
            break;
        }
    }
    GameMode* match = RunningMatch();
    if (match == nullptr || match->GetPlayer() == nullptr)
    {
        std::fprintf(stderr, "the match did not come up\n");
        return 1;
    }
    match->GetPlayer()->health = 1e30f;
    // The match has loaded ("Load Complete") and drawn its first frame.
    VelmTest::StartCountingGLObjects();
    const std::uint64_t filesBefore = Orvane::DataFile::OpenCount();

    const auto playStart = std::chrono::steady_clock::now();
    int frames = 1;
    std::size_t mostObjects = 0;
    for (; frames < 3600 && RunningMatch() != nullptr; ++frames)
    {
        engine.RunFrame(1.0f / 60.0f, Orvane::Clock::now());
        if (auto* objects = Orvane::GetGSComponent<Orvane::GameObjectManager>();
            objects != nullptr && RunningMatch())
            mostObjects = std::max(mostObjects, objects->GetObjects().size());
    }
    const double playSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - playStart).count();
    std::printf("match.frames=%d\nmatch.wall_s=%.1f\nmatch.most_objects=%zu\nmemory.vmhwm=%s\n", frames,
                playSeconds, mostObjects, StatusLine("VmHWM:").c_str());
    const std::uint64_t filesOpened = Orvane::DataFile::OpenCount() - filesBefore;
    std::printf("after_load.gl_objects=%ld\nafter_load.files_opened=%llu\nafter_load.last_file=%s\n",
                VelmTest::GLObjectsMade(), static_cast<unsigned long long>(filesOpened),
                filesOpened > 0 ? Orvane::DataFile::LastOpened().c_str() : "-");
    return 0;
}
