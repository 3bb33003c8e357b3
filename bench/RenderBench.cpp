// Frames of the play state's peak scene drawn by the game's renderer, and the same GL
// calls replayed bare, measured side by side in the one window. A frame is the drawing,
// the swap and a glFinish, so the software rasteriser's work is inside the frame.
// Prints key=value lines for scripts/bench.

#include "GLRecorder.h"
#include "Scene.h"
#include "Stats.h"

#include "engine/Engine.h"
#include "game/GameMode.h"
#include "objects/GameObjectManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double TimeFrame(const std::function<void()>& draw)
{
    SDL_Window* window = Orvane::Engine::GetWindow().GetSDLWindow();
    const auto start = Clock::now();
    draw();
    SDL_GL_SwapWindow(window);
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Print(const char* name, const VelmBench::FrameStats& stats)
{
    std::printf("render.%s.fps=%.1f\nrender.%s.median_ms=%.3f\nrender.%s.p99_ms=%.3f\n", name, stats.fps,
                name, stats.median, name, stats.p99);
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 30;
    int block = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::atoi(argv[++i]);

    GameMode& match = VelmBench::StartMatch();
    VelmBench::FillScene(match, VelmBench::peakSlimes, VelmBench::peakVelms, VelmBench::peakAttacks);
    const std::function<void()> game = [&match] { match.Draw(); };
    const VelmBench::GLRecording recording = VelmBench::GLRecording::Of(game);
    const std::function<void()> raw = [&recording] { recording.Replay(); };

    for (int i = 0; i < 20; ++i)
    {
        TimeFrame(game);
        TimeFrame(raw);
    }
    // Interleaved in short blocks, each side first in turn, so load from elsewhere on the
    // machine falls on both alike.
    std::vector<double> gameMs, rawMs;
    for (int round = 0; round < rounds; ++round)
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool gameSide = (side == 0) == (round % 2 == 0);
            for (int i = 0; i < block; ++i)
                (gameSide ? gameMs : rawMs).push_back(TimeFrame(gameSide ? game : raw));
        }
    }

    const VelmBench::FrameStats gameStats = VelmBench::Summarise(gameMs);
    const VelmBench::FrameStats rawStats = VelmBench::Summarise(rawMs);
    std::printf(
        "render.objects=%zu\nrender.draws=%d\nrender.calls=%zu\nrender.unknown_calls=%d\nrender.frames=%zu\n",
        VelmBench::Objects().GetObjects().size(), recording.DrawCount(), recording.CallCount(),
        recording.Unknown(), gameMs.size());
    Print("game", gameStats);
    Print("raw", rawStats);
    std::printf("render.ratio=%.3f\n", gameStats.fps / rawStats.fps);
    return 0;
}
