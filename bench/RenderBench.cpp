// Frames of the play state's peak scene drawn by the game's renderer, and the same GL
// calls replayed bare, measured side by side in the one window. A frame is the drawing,
// the swap and a glFinish, so the software rasteriser's work is inside the frame.
// Prints key=value lines for scripts/bench.
//
// With --serve X Y it is instead the game's side of the comparison with other 2D
// renderers (bench/RenderPeers.py): its window at (X, Y), commands on standard input as in
// PeerScene.h, and two more:
//   fill N FILE        the peak scene (N = 0) or the same mix scaled to about N quads;
//                      writes the quads drawn to FILE for the peers (answers "ok QUADS")
//   compare OURS PEER  the share of PEER's pixels that OURS does not show ("ok SHARE")
//   batch on|off       whether the renderer gathers its quads into few draw calls ("ok")

#include "GLRecorder.h"
#include "PeerScene.h"
#include "Scene.h"
#include "Stats.h"

#include "support/Picture.h"

#include "engine/Engine.h"
#include "game/GameMode.h"
#include "objects/GameObjectManager.h"
#include "rendering/QuadBatch.h"
#include "rendering/ShaderManager.h"
#include "rendering/TextureManager.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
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

PFNGLDRAWELEMENTSINSTANCEDBASEINSTANCEPROC realInstancedDraw = nullptr;
int instancedDraws = 0;

void GLAPIENTRY CountInstancedDraw(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                   GLsizei instances, GLuint first)
{
    ++instancedDraws;
    realInstancedDraw(mode, count, type, indices, instances, first);
}

// The instanced draw calls one frame makes with its quads gathered.
int GatheredDrawCalls(const std::function<void()>& draw)
{
    realInstancedDraw = __glewDrawElementsInstancedBaseInstance;
    __glewDrawElementsInstancedBaseInstance = CountInstancedDraw;
    instancedDraws = 0;
    draw();
    __glewDrawElementsInstancedBaseInstance = realInstancedDraw;
    return instancedDraws;
}

// The calls of one frame with every quad drawn by itself, as the game's programs take it.
VelmBench::GLRecording RecordQuadByQuad(const std::function<void()>& draw)
{
    const bool gathering = Orvane::QuadBatch::IsEnabled();
    Orvane::QuadBatch::SetEnabled(false);
    VelmBench::GLRecording recording = VelmBench::GLRecording::Of(draw);
    Orvane::QuadBatch::SetEnabled(gathering);
    return recording;
}

struct ImageOf
{
    std::string path;
    int width = 0;
    int height = 0;
};

// Every picture of the game's data by its GL name. Loading through the texture manager
// hands back the very texture a draw bound when the game already loaded that path.
std::map<GLuint, ImageOf> ImagesByHandle()
{
    std::map<GLuint, ImageOf> images;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("Assets/Image"))
        if (entry.path().extension() == ".png")
        {
            const Orvane::Texture* texture = Orvane::Engine::GetTextureManager().Load(entry.path());
            images[texture->GetHandle()] = {entry.path().generic_string(), texture->GetWidth(),
                                            texture->GetHeight()};
        }
    return images;
}

// The quads one recorded frame drew, in window pixels. Outlines (drawn as lines) and plain
// coloured quads have no image and are left out; `skipped` counts them.
std::vector<VelmBench::ScreenQuad> QuadsOf(const VelmBench::GLRecording& recording, int& skipped)
{
    using Op = VelmBench::GLRecording::Op;
    const std::map<GLuint, ImageOf> images = ImagesByHandle();
    const Orvane::ShaderManager& shaders = Orvane::Engine::GetShaderManager();
    const GLuint texturedProgram = shaders.GetShader(0)->GetHandle();
    const GLuint spriteProgram = shaders.GetShader(2)->GetHandle();
    const Orvane::ivec2 size = Orvane::Engine::GetWindow().GetSize();
    // Each program keeps its uniforms' values between draws.
    std::map<GLuint, std::map<GLint, VelmBench::GLRecording::Call>> uniforms;
    GLuint program = 0;
    GLuint texture = 0;
    bool lines = false;
    std::vector<VelmBench::ScreenQuad> quads;
    skipped = 0;
    const auto uniform = [&](const char* name) -> const float*
    {
        const auto& values = uniforms[program];
        const auto found = values.find(glGetUniformLocation(program, name));
        return found == values.end() ? nullptr : found->second.f;
    };
    for (const VelmBench::GLRecording::Call& call : recording.calls)
    {
        switch (call.op)
        {
        case Op::UseProgram:
            program = call.u0;
            break;
        case Op::UniformMatrix3:
        case Op::Uniform2:
        case Op::Uniform3:
            uniforms[program][call.i0] = call;
            break;
        case Op::BindTexture:
            texture = call.u0;
            break;
        case Op::PolygonMode:
            lines = call.e1 == GL_LINE;
            break;
        case Op::DrawElements:
        {
            const auto image = images.find(texture);
            const float* matrix = uniform("uModelToNDC");
            if (lines || (program != texturedProgram && program != spriteProgram) || image == images.end() ||
                matrix == nullptr)
            {
                ++skipped;
                break;
            }
            VelmBench::ScreenQuad quad;
            quad.texture = image->second.path;
            const auto corner = [&](float x, float y)
            {
                // Column-major, as glUniformMatrix3fv takes it.
                const float nx = matrix[0] * x + matrix[3] * y + matrix[6];
                const float ny = matrix[1] * x + matrix[4] * y + matrix[7];
                return VelmBench::Point{(nx + 1.0f) * 0.5f * static_cast<float>(size.x),
                                        (1.0f - ny) * 0.5f * static_cast<float>(size.y)};
            };
            quad.corner0 = corner(-0.5f, -0.5f);
            quad.corner1 = corner(0.5f, -0.5f);
            quad.corner3 = corner(-0.5f, 0.5f);
            const float W = static_cast<float>(image->second.width),
                        H = static_cast<float>(image->second.height);
            quad.uB = W;
            quad.vB = H;
            if (program == spriteProgram)
            {
                const float* from = uniform("uTextureCoordinate");
                const float* to = uniform("uTexSize");
                const float* color = uniform("uColor");
                if (from == nullptr || to == nullptr || color == nullptr)
                {
                    ++skipped;
                    break;
                }
                quad.uA = from[0] * W;
                quad.vA = from[1] * H;
                quad.uB = to[0] * W;
                quad.vB = to[1] * H;
                std::copy(color, color + 3, quad.color);
            }
            quads.push_back(quad);
            break;
        }
        default:
            break;
        }
    }
    return quads;
}

int Serve(int x, int y)
{
    GameMode& match = VelmBench::StartMatch();
    SDL_Window* window = Orvane::Engine::GetWindow().GetSDLWindow();
    SDL_SetWindowPosition(window, x, y);
    VelmBench::Peer peer;
    peer.raise = [window] { SDL_RaiseWindow(window); };
    peer.draw = [&match] { match.Draw(); };
    peer.present = [window]
    {
        SDL_GL_SwapWindow(window);
        glFinish();
    };
    peer.read = VelmTest::ReadBackBuffer;
    peer.other = [&match](const std::string& command, std::istream& words) -> std::string
    {
        if (command == "fill")
        {
            int quads = 0;
            std::string file;
            words >> quads >> file;
            const std::function<void()> draw = [&match] { match.Draw(); };
            if (quads <= 0)
                VelmBench::FillScene(match, VelmBench::peakSlimes, VelmBench::peakVelms,
                                     VelmBench::peakAttacks);
            else
            {
                // The quads of a scene grow with its objects; two guesses come close.
                int objects = quads * VelmBench::peakObjects / 342;
                for (int guess = 0; guess < 2; ++guess)
                {
                    VelmBench::FillSceneOf(match, objects);
                    const int drawn = RecordQuadByQuad(draw).DrawCount();
                    objects = static_cast<int>(static_cast<long long>(objects) * quads / std::max(drawn, 1));
                }
                VelmBench::FillSceneOf(match, objects);
            }
            int skipped = 0;
            const std::vector<VelmBench::ScreenQuad> drawn = QuadsOf(RecordQuadByQuad(draw), skipped);
            std::ofstream out(file);
            const Orvane::ivec2 size = Orvane::Engine::GetWindow().GetSize();
            VelmBench::WriteScene(out, size.x, size.y, drawn);
            if (!out)
                return "error cannot write " + file;
            return "ok " + std::to_string(drawn.size()) + " " + std::to_string(skipped);
        }
        if (command == "batch")
        {
            std::string setting;
            words >> setting;
            Orvane::QuadBatch::SetEnabled(setting != "off");
            return "ok";
        }
        if (command == "compare")
        {
            std::string ours, theirs;
            words >> ours >> theirs;
            VelmBench::Picture a, b;
            if (!VelmBench::LoadPng(ours, a) || !VelmBench::LoadPng(theirs, b))
                return "error cannot read " + ours + " or " + theirs;
            std::ostringstream share;
            share << "ok " << VelmBench::MissingShare(a, b, 24);
            return share.str();
        }
        return "error unknown command " + command;
    };
    return VelmBench::Serve(peer);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && std::strcmp(argv[1], "--serve") == 0)
        return Serve(std::atoi(argv[2]), std::atoi(argv[3]));
    int rounds = 30;
    int block = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::atoi(argv[++i]);

    GameMode& match = VelmBench::StartMatch();
    VelmBench::FillScene(match, VelmBench::peakSlimes, VelmBench::peakVelms, VelmBench::peakAttacks);
    const std::function<void()> game = [&match] { match.Draw(); };
    // The bare replay is of the calls the renderer makes quad by quad, one draw call each.
    const VelmBench::GLRecording recording = RecordQuadByQuad(game);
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
    std::printf("render.gathered_draws=%d\n", GatheredDrawCalls(game));
    std::printf(
        "render.objects=%zu\nrender.draws=%d\nrender.calls=%zu\nrender.unknown_calls=%d\nrender.frames=%zu\n",
        VelmBench::Objects().GetObjects().size(), recording.DrawCount(), recording.CallCount(),
        recording.Unknown(), gameMs.size());
    Print("game", gameStats);
    Print("raw", rawStats);
    std::printf("render.ratio=%.3f\n", gameStats.fps / rawStats.fps);
    return 0;
}
