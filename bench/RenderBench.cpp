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
//   batch on|off       whether the sprite batch draws its quads in few draw calls or one
//                      call each ("ok")

#include "GLRecorder.h"
#include "PeerScene.h"
#include "Scene.h"
#include "Stats.h"

#include "support/Picture.h"

#include "engine/Engine.h"
#include "game/GameMode.h"
#include "objects/GameObjectManager.h"
#include "rendering/Mesh.h"
#include "rendering/ShaderManager.h"
#include "rendering/SpriteBatch.h"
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
#include <memory>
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

// The quads one frame hands the sprite batch, in order, and the draw calls its flush makes.
std::vector<Orvane::SpriteQuad> QuadsOfAFrame(const std::function<void()>& draw, int* drawCalls = nullptr)
{
    std::vector<Orvane::SpriteQuad> quads;
    Orvane::SpriteBatch& batch = Orvane::Engine::GetSpriteBatch();
    batch.SetLog(&quads);
    draw();
    batch.SetLog(nullptr);
    if (drawCalls != nullptr)
        *drawCalls = batch.LastDrawCalls();
    return quads;
}

// The frame's quads drawn one call each through the game's textured and sprite programs, as
// the renderer drew them before it had a batch: the calls the bare replay repeats.
void DrawOneByOne(const std::vector<Orvane::SpriteQuad>& quads, const Orvane::Mesh& unitQuad)
{
    glClear(GL_COLOR_BUFFER_BIT);
    Orvane::GLShader& shader = *Orvane::Engine::GetShaderManager().GetShader(2);
    static Orvane::UniformLocations<5> uniforms(
        {"uModelToNDC", "uTextureCoordinate", "uTexSize", "uTexture", "uColor"});
    const auto& [modelToNDCAt, cornerAt, sizeAt, textureAt, colorAt] = uniforms.In(shader);
    for (const Orvane::SpriteQuad& quad : quads)
    {
        shader.Use();
        glUniformMatrix3fv(modelToNDCAt, 1, GL_FALSE, quad.modelToNDC.data());
        glUniform2fv(cornerAt, 1, &quad.frameFrom.x);
        glUniform2fv(sizeAt, 1, &quad.frameTo.x);
        glUniform1i(textureAt, 0);
        glUniform3fv(colorAt, 1, &quad.tint.x);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, quad.texture->GetHandle());
        unitQuad.Draw();
    }
}

// Every picture of the game's data the game has loaded, by its texture.
std::map<const Orvane::Texture*, std::string> ImagePaths()
{
    std::map<const Orvane::Texture*, std::string> images;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("Assets/Image"))
        if (entry.path().extension() == ".png")
            if (const Orvane::Texture* texture = Orvane::Engine::GetTextureManager().Find(entry.path()))
                images[texture] = entry.path().generic_string();
    return images;
}

// The quads of a frame in window pixels, for the peers; `skipped` counts quads whose image
// is not among the game's pictures.
std::vector<VelmBench::ScreenQuad> ScreenQuadsOf(const std::vector<Orvane::SpriteQuad>& drawn, int& skipped)
{
    const std::map<const Orvane::Texture*, std::string> images = ImagePaths();
    const Orvane::ivec2 size = Orvane::Engine::GetWindow().GetSize();
    std::vector<VelmBench::ScreenQuad> quads;
    skipped = 0;
    for (const Orvane::SpriteQuad& drawnQuad : drawn)
    {
        const auto image = images.find(drawnQuad.texture);
        if (image == images.end())
        {
            ++skipped;
            continue;
        }
        const float* matrix = drawnQuad.modelToNDC.data();
        VelmBench::ScreenQuad quad;
        quad.texture = image->second;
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
        const float W = static_cast<float>(drawnQuad.texture->GetWidth()),
                    H = static_cast<float>(drawnQuad.texture->GetHeight());
        quad.uA = drawnQuad.frameFrom.x * W;
        quad.vA = drawnQuad.frameFrom.y * H;
        quad.uB = drawnQuad.frameTo.x * W;
        quad.vB = drawnQuad.frameTo.y * H;
        quad.color[0] = drawnQuad.tint.x;
        quad.color[1] = drawnQuad.tint.y;
        quad.color[2] = drawnQuad.tint.z;
        quads.push_back(quad);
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
                    const int drawn = static_cast<int>(QuadsOfAFrame(draw).size());
                    objects = static_cast<int>(static_cast<long long>(objects) * quads / std::max(drawn, 1));
                }
                VelmBench::FillSceneOf(match, objects);
            }
            int skipped = 0;
            const std::vector<VelmBench::ScreenQuad> drawn = ScreenQuadsOf(QuadsOfAFrame(draw), skipped);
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
            Orvane::Engine::GetSpriteBatch().SetOneDrawAQuad(setting == "off");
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
    // The bare replay is of the frame's quads drawn one call each through the game's own
    // programs, as the renderer drew them before it had a batch.
    int batchDraws = 0;
    const std::vector<Orvane::SpriteQuad> frameQuads = QuadsOfAFrame(game, &batchDraws);
    const std::unique_ptr<Orvane::Mesh> unitQuad(Orvane::MakeTexturedQuad());
    const VelmBench::GLRecording recording =
        VelmBench::GLRecording::Of([&] { DrawOneByOne(frameQuads, *unitQuad); });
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
    std::printf("render.gathered_draws=%d\n", batchDraws);
    // The atlas the match packed, and the time packing the same images takes again.
    const Orvane::TextureAtlas& atlas = Orvane::Engine::GetTextureManager().Atlas();
    std::vector<const Orvane::Texture*> packed;
    for (const auto& [texture, path] : ImagePaths())
        if (atlas.Find(*texture) != nullptr)
            packed.push_back(texture);
    glFinish();
    const auto packStart = Clock::now();
    Orvane::TextureAtlas again;
    again.Build(packed);
    glFinish();
    std::printf("render.atlas.images=%zu\nrender.atlas.size=%dx%d\nrender.atlas.bytes=%zu\nrender.atlas.pack_"
                "ms=%.3f\n",
                atlas.Count(), atlas.GetTexture().GetWidth(), atlas.GetTexture().GetHeight(), atlas.Bytes(),
                std::chrono::duration<double, std::milli>(Clock::now() - packStart).count());
    std::printf(
        "render.objects=%zu\nrender.draws=%d\nrender.calls=%zu\nrender.unknown_calls=%d\nrender.frames=%zu\n",
        VelmBench::Objects().GetObjects().size(), recording.DrawCount(), recording.CallCount(),
        recording.Unknown(), gameMs.size());
    Print("game", gameStats);
    Print("raw", rawStats);
    std::printf("render.ratio=%.3f\n", gameStats.fps / rawStats.fps);
    return 0;
}
