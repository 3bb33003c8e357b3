// One frame of the object manager (every object's update, the removal pass and the
// collision pass) on a real match, at the match's peak and at growing object counts; and
// the GL function check the engine makes at the start of every Update call.

#include "Scene.h"

#include "engine/Engine.h"
#include "game/GameMode.h"
#include "objects/GameObjectManager.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

namespace
{

GameMode* match = nullptr;
constexpr float frameTime = 1.0f / 60.0f;
// Slimes close in and attacks fade: the scene is laid out afresh every half second of
// play, before the shortest-lived attack in it is gone.
constexpr int framesPerScene = 30;

void RunFrames(benchmark::State& state, int objects)
{
    VelmBench::FillSceneOf(*match, objects);
    int frame = 0;
    for (auto _ : state)
    {
        if (++frame == framesPerScene)
        {
            state.PauseTiming();
            VelmBench::FillSceneOf(*match, objects);
            frame = 0;
            state.ResumeTiming();
        }
        VelmBench::Objects().UpdateAll(frameTime, match->WorldToNDC());
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void ObjectFramePeak(benchmark::State& state)
{
    RunFrames(state, VelmBench::peakObjects);
}
BENCHMARK(ObjectFramePeak)->Unit(benchmark::kMicrosecond);

void ObjectFrameByCount(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    RunFrames(state, objects);
    state.SetComplexityN(objects);
}
BENCHMARK(ObjectFrameByCount)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(700)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oNSquared)
    ->Unit(benchmark::kMicrosecond);

// The engine's loop calls Update as often as it can and runs a frame at most 144 times a
// second; each call first makes sure the GL functions are loaded for the current context.
void GLFunctionsCheck(benchmark::State& state)
{
    Orvane::Engine& engine = Orvane::Engine::Instance();
    for (auto _ : state)
        engine.EnsureGLFunctions();
}
BENCHMARK(GLFunctionsCheck)->Unit(benchmark::kMicrosecond);

// What that check costs when it has to initialise GLEW again (a new context).
void GlewInit(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(glewInit());
}
BENCHMARK(GlewInit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    match = &VelmBench::StartMatch();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
